#include "suggest/suggester.h"

#include <gtest/gtest.h>

#include <set>

#include "dictfile/stored_bytes.h"
#include "suggest/dictionary_index.h"
#include "suggest/index_builder.h"
#include "suggest/word_capitals.h"
#include "text/text_encoding.h"
#include "text/utf8.h"

namespace lexiprobe::suggest {
namespace {

// Holds a word set, folding case as the plug-in does; records what it was
// asked, and can be told to turn words down.
class SetVerifier : public WordVerifier {
 public:
  bool Holds(std::string_view cp1252Word) override {
    const std::string stored = dictfile::NormaliseScriptWord(cp1252Word);
    asked.push_back(stored);
    return words.count(stored) > 0 && !refused.count(stored);
  }
  std::set<std::string> words;
  std::set<std::string> refused;
  std::vector<std::string> asked;
};

struct Word {
  std::string utf8;  // as a list spells it
  std::uint8_t frequencyClass = 0;
};

std::string Cp1252(const std::string& utf8) {
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  EXPECT_TRUE(text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad));
  return *text::ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size());
}

// An index of a few words, and a verifier that holds them.
struct Engine {
  explicit Engine(const std::vector<Word>& words) {
    IndexWriter writer;
    for (const Word& word : words) {
      const std::string bytes = Cp1252(word.utf8);
      const std::string stored = dictfile::NormaliseScriptWord(bytes);
      writer.Add(stored, word.frequencyClass, CapitalsOf(bytes));
      verifier.words.insert(stored);
    }
    index = SuggestionIndex::FromImage(writer.Build(DictionaryStamp{}));
    suggester = std::make_unique<Suggester>(verifier);
    suggester->AddSource(*index);
  }
  std::vector<std::string> Suggest(const std::string& utf8) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    EXPECT_TRUE(text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad));
    std::vector<std::string> out;
    for (const std::u32string& s : suggester->Suggest(codePoints.data(), codePoints.data() + codePoints.size())) {
      out.push_back(text::EncodeText(s.data(), s.data() + s.size(), text::Encoding::kUtf8));
    }
    return out;
  }
  SetVerifier verifier;
  std::unique_ptr<SuggestionIndex> index;
  std::unique_ptr<Suggester> suggester;
};

std::vector<Word> Words(std::initializer_list<const char*> words) {
  std::vector<Word> out;
  for (const char* w : words) out.push_back(Word{w, 0});
  return out;
}

TEST(Suggester, RanksBySlipsPeopleMake) {
  struct Case {
    const char* why;
    std::vector<Word> dictionary;
    const char* misspelled;
    std::vector<std::string> first;  // the suggestions expected first, in order
  };
  const std::vector<Case> cases = {
      {"one edit before two", Words({"helper", "hello", "yellow"}), "helo", {"hello"}},
      {"a swap is one slip", Words({"the", "ten", "tea", "thee"}), "teh", {"the"}},
      {"a dropped double letter is cheap", Words({"accommodate", "accumulate"}), "acomodate", {"accommodate"}},
      {"a vowel for a vowel", Words({"separate", "desperate", "sewerage"}), "seperate", {"separate"}},
      {"ph for f", Words({"physics", "fiscus", "fission"}), "fisics", {"physics"}},
      {"a key beside", Words({"word", "wild"}), "wprd", {"word"}},
      {"far off but said alike", Words({"algorithm", "logarithm", "rhythm"}), "algorhytm", {"algorithm"}},
  };
  for (const Case& c : cases) {
    Engine engine(c.dictionary);
    const auto got = engine.Suggest(c.misspelled);
    ASSERT_GE(got.size(), c.first.size()) << c.why;
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + c.first.size()), c.first) << c.why;
  }
}

// Each misspelling is ranked on its own: nothing of the one before is left.
TEST(Suggester, OneSuggestionLeavesNothingForTheNext) {
  Engine engine(Words({"hello", "help", "world", "word"}));
  const auto first = engine.Suggest("helo");
  const auto second = engine.Suggest("wrld");
  Engine fresh(Words({"hello", "help", "world", "word"}));
  EXPECT_EQ(second, fresh.Suggest("wrld"));
  EXPECT_EQ(engine.Suggest("helo"), first);
}

// More candidates than are ranked: the best of them are kept, wherever the
// search met them.
TEST(Suggester, AmongManyCandidatesTheBestAreRanked) {
  std::vector<Word> words;
  const std::string typo = "mxdq";
  for (std::size_t at = 0; at < typo.size(); ++at) {
    for (char c = 'a'; c <= 'z'; ++c) {
      std::string near = typo;
      near[at] = c;
      if (near != typo && near != "zxdq") words.push_back(Word{near, 0});
    }
  }
  for (char c = 'a'; c <= 'z'; ++c) words.push_back(Word{std::string(1, c) + typo, 0});
  words.push_back(Word{"zxdq", 36});  // as common as a word gets, and met last
  Engine engine(words);
  const auto got = engine.Suggest(typo);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0], "zxdq");
}

TEST(Suggester, TheCommonerWordWinsATie) {
  Engine engine({{"cat", 5}, {"car", 30}});
  EXPECT_EQ(engine.Suggest("caq"), (std::vector<std::string>{"car", "cat"}));
  Engine other({{"cat", 30}, {"car", 5}});
  EXPECT_EQ(other.Suggest("caq"), (std::vector<std::string>{"cat", "car"}));
}

// The first suggestion comes in the misspelling's case pattern, and with
// the accents the misspelling lacks.
TEST(Suggester, FirstSuggestionKeepsTheCaseAndFindsTheAccents) {
  // Stra\xC3\x9F\x65: an e written plainly would run on in the escape before it.
  Engine engine(Words({"the", "Tuesday", "NASA", "caf\xC3\xA9", "stra\xC3\x9F\x65", "na\xC3\xAFve", "\xC5\x93uvre"}));
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"teh", "the"},
      {"Teh", "The"},
      {"TEH", "THE"},
      {"teusday", "Tuesday"},
      {"TEUSDAY", "TUESDAY"},
      {"nsaa", "NASA"},
      {"Cafe", "Caf\xC3\xA9"},
      {"CAFE", "CAF\xC3\x89"},
      // ß has no capital: in a word of capitals it stands for one.
      {"STRA\xC3\x9F\x45\x45", "STRA\xC3\x9F\x45"},
      {"Stra\xC3\x9F\x65\x65", "Stra\xC3\x9F\x65"},
      {"cafe", "caf\xC3\xA9"},
      {"Strasse", "Stra\xC3\x9F\x65"},
      {"naive", "na\xC3\xAFve"},
      {"oeuvre", "\xC5\x93uvre"},
  };
  for (const auto& [misspelled, first] : cases) {
    const auto got = engine.Suggest(misspelled);
    ASSERT_FALSE(got.empty()) << misspelled;
    EXPECT_EQ(got[0], first) << misspelled;
  }
}

TEST(Suggester, OffersOnlyWhatTheVerifierHolds) {
  Engine engine(Words({"world", "would", "word"}));
  engine.verifier.refused.insert("world");
  const auto got = engine.Suggest("wrld");
  EXPECT_EQ(std::count(got.begin(), got.end(), "world"), 0);
  EXPECT_FALSE(got.empty());
  EXPECT_NE(std::find(engine.verifier.asked.begin(), engine.verifier.asked.end(), "world"),
            engine.verifier.asked.end());
}

TEST(Suggester, WordsOfTheSessionAreOfferedToo) {
  Engine engine(Words({"hello"}));
  // Taken in any case, kept once; up to the longest word a dictionary holds.
  for (const char* word : {"blorp", "Blorp", "BLORP"}) engine.suggester->AddWord(word);
  engine.verifier.words.insert("blorp");  // as checking now accepts it
  EXPECT_EQ(engine.Suggest("blrop"), (std::vector<std::string>{"blorp"}));
  const std::string longest = "abcdefghijklmnopqrstuvwxyzabcdefghijklmn";   // 40 bytes
  const std::string tooLong = "zyxwvutsrqponmlkjihgfedcbazyxwvutsrqponml";  // 41
  for (const std::string& word : {longest, tooLong}) {
    engine.suggester->AddWord(word);
    engine.verifier.words.insert(word);
  }
  EXPECT_EQ(engine.Suggest(longest.substr(0, 39) + "x"), (std::vector<std::string>{longest}));
  EXPECT_TRUE(engine.Suggest(tooLong.substr(0, 40)).empty());
}

// Many words taken in the session: only those near the misspelling are
// ranked, so each suggestion costs little however many there are, and a
// word taken twice is kept once.
TEST(Suggester, OnlyTheSessionsWordsNearTheMisspellingAreRanked) {
  Engine engine(Words({"hello"}));
  for (int i = 0; i < 20000; ++i) {
    std::string far = "zq";
    for (int n = i; n > 0 || far.size() < 6; n /= 10) far.push_back(static_cast<char>('q' + n % 10));
    engine.suggester->AddWord(far);
  }
  for (int twice = 0; twice < 2; ++twice) engine.suggester->AddWord("blorp");
  engine.verifier.words.insert("blorp");
  EXPECT_EQ(engine.Suggest("blrop"), (std::vector<std::string>{"blorp"}));
  EXPECT_LT(engine.suggester->lastEffort().candidates, 20u);
  // Hundreds near it: a bounded number of them is ranked.
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) engine.suggester->AddWord(std::string("blorp") + a + b);
  }
  EXPECT_EQ(engine.Suggest("blrop").at(0), "blorp");
  EXPECT_LE(engine.suggester->lastEffort().candidates, 200u);
  // The nearest is ranked also when it was taken after them all.
  Engine later(Words({"hello"}));
  for (char a = 'a'; a <= 'z'; ++a) {
    for (char b = 'a'; b <= 'z'; ++b) later.suggester->AddWord(std::string("blorp") + a + b);
  }
  later.suggester->AddWord("blorp");
  later.verifier.words.insert("blorp");
  EXPECT_EQ(later.Suggest("blrop").at(0), "blorp");
}

TEST(Suggester, SeveralSourcesAreSearchedAndAWordComesOnce) {
  Engine engine(Words({"hello", "help"}));
  IndexWriter personal;
  personal.Add("helo", 0);
  personal.Add("hello", 0);
  const auto second = SuggestionIndex::FromImage(personal.Build(DictionaryStamp{}));
  engine.suggester->AddSource(*second);
  engine.verifier.words.insert("helo");
  const auto got = engine.Suggest("hleo");
  EXPECT_EQ(std::count(got.begin(), got.end(), "hello"), 1);
  EXPECT_NE(std::find(got.begin(), got.end(), "helo"), got.end());
}

TEST(Suggester, NothingToOfferGivesNothing) {
  Engine engine(Words({"hello", "world", "cat", "dog"}));
  const std::vector<std::string> misspellings = {
      "xqzvk",               // no word near
      "cxq",                 // three letters, two edits from every word: too far for so short a word
      "a",                   // one letter: the plug-in gives no answer for it
      std::string(41, 'h'),  // too long to be looked up
      "\xC5\x81\xC3\xB3"
      "d\xC5\xBA",  // Łódź: not in Windows-1252
  };
  for (const std::string& word : misspellings) EXPECT_TRUE(engine.Suggest(word).empty()) << word;
}

TEST(Suggester, WorkIsBoundedForTheLongestAndOddestWords) {
  std::vector<Word> words;
  for (const char* w : {"a", "aa", "aaa", "aaaa", "aaaaa", "aaaaaa", "aaaaaaa", "ab", "ba", "aab", "aba", "baa"}) {
    words.push_back(Word{w, 0});
  }
  Engine engine(words);
  for (const std::string& word : {std::string(40, 'a'), std::string(40, 'z'), std::string("abababababababababab")}) {
    engine.Suggest(word);
    EXPECT_LE(engine.suggester->lastEffort().nodesVisited, 2000000u) << word;
    EXPECT_LE(engine.suggester->lastEffort().verified, 20u) << word;
  }
}

}  // namespace
}  // namespace lexiprobe::suggest
