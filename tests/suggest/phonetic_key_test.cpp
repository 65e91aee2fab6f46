/*
 * Checks the sound key of whole words, then the maker that builds the same key a letter at a time.
 * Pairs of words and a table of expected keys pin down the spelling rules. The last test adds
 * letters one by one, rewinds and repeats each step, and compares the settled part and the
 * finished key with what PhoneticKey gives.
 */
#include "suggest/phonetic_key.h"

#include <gtest/gtest.h>

#include <random>

namespace lexiprobe::suggest {
namespace {

TEST(PhoneticKey, SpellingsThatSoundAlikeShareAKey) {
  const std::vector<std::pair<const char*, const char*>> alike = {
      {"physics", "fisiks"}, {"knight", "nite"},   {"science", "sience"}, {"write", "rite"},
      {"phone", "fone"},     {"accept", "aksept"}, {"quick", "kwik"},     {"caf\x8E", "cafe"},
      {"nation", "nashun"},  {"ledge", "lej"},     {"happy", "hapy"},     {"wrong", "rong"},
  };
  for (const auto& [a, b] : alike) EXPECT_EQ(PhoneticKey(a), PhoneticKey(b)) << a << " / " << b;
  // Without these pairs, a key that was the same for every word would pass.
  const std::vector<std::pair<const char*, const char*>> unlike = {
      {"physics", "fission"}, {"night", "nice"}, {"cat", "bat"}, {"ape", "apex"}};
  for (const auto& [a, b] : unlike) EXPECT_NE(PhoneticKey(a), PhoneticKey(b)) << a << " / " << b;
}

// A word for each rule of the key, with the key it gives.
TEST(PhoneticKey, EachSpellingGivesItsSymbols) {
  // Related sounds share a symbol, and vowels after the first sound are dropped: in "dog" d gives
  // t, o goes and g gives k. A vowel at the start is written a, th is 0, and x serves for both ch
  // and sh. The b of "lamb" is silent only at the end, so "lambs" keeps it.
  const std::vector<std::pair<const char*, const char*>> keys = {
      {"church", "xrx"},   {"special", "spxl"}, {"cent", "snt"},       {"back", "bk"},    {"acquire", "akr"},
      {"accent", "aksnt"}, {"ocean", "asn"},    {"edge", "aj"},        {"dog", "tk"},     {"ghost", "kst"},
      {"light", "lt"},     {"gem", "jm"},       {"go", "k"},           {"ahead", "aht"},  {"hat", "ht"},
      {"ohm", "am"},       {"phone", "fn"},     {"uphill", "afl"},     {"queen", "kwn"},  {"ship", "xp"},
      {"vision", "fxn"},   {"asia", "ax"},      {"scene", "sn"},       {"scan", "skn"},   {"nation", "nxn"},
      {"thin", "0n"},      {"bath", "b0"},      {"cat", "kt"},         {"watch", "wx"},   {"very", "fr"},
      {"wet", "wt"},       {"saw", "s"},        {"yes", "ys"},         {"day", "t"},      {"eye", "ay"},
      {"box", "bks"},      {"zoo", "s"},        {"lamb", "lm"},        {"lambs", "lmbs"}, {"coffee", "kf"},
      {"knee", "n"},       {"gnome", "nm"},     {"pneumatic", "nmtk"}, {"write", "rt"},   {"psalm", "slm"},
  };
  for (const auto& [word, key] : keys) EXPECT_EQ(PhoneticKey(word), key) << word;
}

TEST(PhoneticKey, KeepsOnlyTheFirstVowelAndOneSymbolForASoundRepeated) {
  EXPECT_EQ(PhoneticKey("apple"), "apl");
  EXPECT_EQ(PhoneticKey("banana"), "bn");  // a sound twice with a vowel between is one symbol
  EXPECT_EQ(PhoneticKey(""), "");
  EXPECT_EQ(PhoneticKey("'"), "");
}

TEST(PhoneticKeyMaker, WhatItSettlesBeginsTheKeyOfEveryWordWithThatStart) {
  std::mt19937 random(13);
  // Chosen for letters whose sound depends on their neighbours or on where the word ends; the
  // random words add unplanned mixtures.
  std::vector<std::string> words = {"knight", "gnome", "psalm", "write",  "physics", "science", "nation", "ledge",
                                    "lamb",   "lambs", "quick", "schism", "thatch",  "cia",     "cc",     "x"};
  for (int i = 0; i < 3000; ++i) {
    std::string word;
    const int length = 1 + static_cast<int>(random() % 10);
    for (int j = 0; j < length; ++j) word += "abcdeghiknopqstwxy\xA7"[random() % 19];
    words.push_back(word);
  }
  for (const std::string& word : words) {
    const std::string key = PhoneticKey(word);
    PhoneticKeyMaker maker;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // The mark is taken before Add, so going back to it undoes both the letter and the settling.
      const PhoneticKeyMaker::Mark mark = maker.mark();
      maker.Add(static_cast<unsigned char>(word[i]));
      maker.Settle();
      // Only symbols that no later letter can change may be settled. After "lamb" the b must still
      // be open, as the key is "lm" if the word ends there but "lmbs" for "lambs". A settled part
      // longer than the key also fails this comparison.
      ASSERT_EQ(key.compare(0, maker.settled().size(), maker.settled()), 0) << word << " at " << i;
      // Going back and on again changes nothing.
      const std::string settled(maker.settled());
      maker.Rewind(mark);
      maker.Add(static_cast<unsigned char>(word[i]));
      maker.Settle();
      EXPECT_EQ(maker.settled(), settled);
    }
    // Finish tells the maker that the word has ended, which decides whatever was still open.
    EXPECT_EQ(maker.Finish(), key) << word;
  }
}

}  // namespace
}  // namespace lexiprobe::suggest
