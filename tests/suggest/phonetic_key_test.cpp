#include "suggest/phonetic_key.h"

#include <gtest/gtest.h>

namespace lexiprobe::suggest {
namespace {

TEST(PhoneticKey, SpellingsThatSoundAlikeShareAKey) {
  const std::vector<std::pair<const char*, const char*>> alike = {
      {"physics", "fisiks"}, {"knight", "nite"},     {"science", "sience"}, {"write", "rite"},
      {"phone", "fone"},     {"accept", "aksept"},   {"quick", "kwik"},     {"caf\x8E", "cafe"},
      {"nation", "nashun"},  {"ledge", "lej"},       {"happy", "hapy"},     {"wrong", "rong"},
  };
  for (const auto& [a, b] : alike) EXPECT_EQ(PhoneticKey(a), PhoneticKey(b)) << a << " / " << b;
  const std::vector<std::pair<const char*, const char*>> unlike = {
      {"physics", "fission"}, {"night", "nice"}, {"cat", "bat"}, {"ape", "apex"}};
  for (const auto& [a, b] : unlike) EXPECT_NE(PhoneticKey(a), PhoneticKey(b)) << a << " / " << b;
}

TEST(PhoneticKey, KeepsOnlyTheFirstVowelAndOneSymbolForASoundRepeated) {
  EXPECT_EQ(PhoneticKey("apple"), "apl");
  EXPECT_EQ(PhoneticKey("banana"), "bn");  // a sound twice with a vowel between is one symbol
  EXPECT_EQ(PhoneticKey(""), "");
  EXPECT_EQ(PhoneticKey("'"), "");
}

}  // namespace
}  // namespace lexiprobe::suggest
