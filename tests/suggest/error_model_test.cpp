#include "suggest/error_model.h"

#include <gtest/gtest.h>

namespace lexiprobe::suggest {
namespace {

TEST(ErrorModel, TheSlipsPeopleMakeCostLessThanAnyOtherEdit) {
  ErrorModel model;
  const int plain = model.Cost("wxrd", "word", 1000);  // a letter for an unrelated one
  EXPECT_EQ(plain, ErrorModel::kPlainEdit);
  // Each costs less than that plain edit; the name says the slip.
  const std::vector<std::pair<const char*, const char*>> slips = {
      {"teh", "the"},                 // swap
      {"comming", "coming"},          // doubled
      {"ocured", "occured"},          // undoubled
      {"seperate", "separate"},       // vowel for vowel
      {"wprd", "word"},               // key beside
      {"enviroment", "environment"},  // consonant dropped
      {"diffrent", "different"},      // vowel dropped
      {"fysics", "physics"},          // f for ph
      {"sience", "science"},          // s for sc
      {"cafe", "caf\x8E"},            // accent left off
      {"strasse",
       "stra\xA7"
       "e"},  // ss for ß
  };
  for (const auto& [typo, word] : slips) {
    const int cost = model.Cost(typo, word, 1000);
    EXPECT_GT(cost, 0) << typo;
    EXPECT_LT(cost, ErrorModel::kPlainEdit) << typo << " for " << word;
  }
  EXPECT_LT(model.Cost("cafe", "caf\x8E", 1000), model.Cost("teh", "the", 1000));  // an accent least of all
  EXPECT_EQ(model.Cost("word", "word", 1000), 0);
}

// Left out, r, n, s, t and l (the consonants words hold most, in English as
// in Spanish, French and German) cost less than another consonant left out
// or a vowel changed: with no word more common than the other, courant comes
// before coudant for couant.
TEST(ErrorModel, TheCommonestConsonantsLeftOutCostLessThanOtherSlipsOfOneLetter) {
  ErrorModel model;
  struct Case {
    const char* typo;
    const char* meant;  // a common consonant left out
    const char* rival;  // another slip of one letter
  };
  const std::vector<Case> cases = {
      {"couant", "courant", "coudant"},       // a rarer consonant left out
      {"dento", "dentro", "dente"},           // a vowel changed
      {"d\xE9pat", "d\xE9part", "d\xE9pit"},  // the same, in Windows-1252
      {"monage", "montage", "manage"},        // a vowel changed
      {"raions", "raisons", "rayons"},        // a letter left out elsewhere
      {"enviroment", "environment", "enviroxment"},
  };
  for (const Case& c : cases) {
    EXPECT_LT(model.Cost(c.typo, c.meant, 1000), model.Cost(c.typo, c.rival, 1000)) << c.typo << ": " << c.meant;
  }
  // A doubled letter, a swap and an accent stay cheaper still.
  EXPECT_LT(model.Cost("comming", "coming", 1000), model.Cost("dento", "dentro", 1000));
  EXPECT_LT(model.Cost("cafe", "caf\x8E", 1000), model.Cost("dento", "dentro", 1000));
}

TEST(ErrorModel, AWrongFirstLetterCostsMore) {
  ErrorModel model;
  EXPECT_GT(model.Cost("xord", "word", 1000), model.Cost("wxrd", "word", 1000));
  EXPECT_GT(model.Cost("ord", "word", 1000), model.Cost("wrd", "word", 1000));
}

TEST(ErrorModel, GivesUpPastItsLimit) {
  ErrorModel model;
  EXPECT_EQ(model.Cost("abcdefgh", "zyxwvuts", 150), 151);
  EXPECT_EQ(model.Cost(std::string(60, 'a'), "a", 150), 151);  // longer than it takes
  // A cost equal to the limit is within it, one more is past it.
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"teh", "the"}, {"wxrd", "word"}, {"ord", "word"}, {"fysics", "physics"}, {"abcdefgh", "abcdefhgx"}};
  for (const auto& [typo, word] : pairs) {
    const int cost = model.Cost(typo, word, 1000);
    EXPECT_EQ(model.Cost(typo, word, cost), cost) << typo;
    EXPECT_EQ(model.Cost(typo, word, cost - 1), cost) << typo;
  }
}

TEST(ErrorModel, KeyboardNeighboursAreTheKeysThatTouch) {
  const std::vector<std::pair<char, char>> near = {{'q', 'w'}, {'g', 'h'}, {'d', 'e'}, {'d', 'x'}, {'m', 'n'}};
  const std::vector<std::pair<char, char>> far = {{'q', 'p'}, {'a', 'm'}, {'z', 'p'}, {'e', 'e'}};
  for (auto [a, b] : near) {
    EXPECT_TRUE(ErrorModel::KeyboardNeighbours(a, b)) << a << b;
    EXPECT_TRUE(ErrorModel::KeyboardNeighbours(b, a)) << b << a;
  }
  for (auto [a, b] : far) EXPECT_FALSE(ErrorModel::KeyboardNeighbours(a, b)) << a << b;
}

}  // namespace
}  // namespace lexiprobe::suggest
