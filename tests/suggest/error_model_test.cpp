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

// What each slip costs, as the ranking weighs it.
TEST(ErrorModel, EachSlipCostsWhatItIsPricedAt) {
  ErrorModel model;
  const struct {
    const char* typo;
    const char* word;
    int cost;
  } slips[] = {
      {"cafe", "caf\x8E", 10},  // an accent left off
      {"strasse",
       "stra\xA7"
       "e",
       10},  // ss for ß
      {"stra\xA7"
       "e",
       "strasse", 10},                    // ß for ss
      {"realise", "realize", 30},         // ise for ize
      {"fysics", "physics", 40},          // f for ph
      {"bak", "back", 40},                // k for ck
      {"comming", "coming", 45},          // a letter doubled
      {"ocured", "occured", 45},          // a letter undoubled
      {"wordd", "word", 45},              // the last letter doubled
      {"sience", "science", 50},          // s for sc
      {"ecsample", "example", 50},        // cs for x
      {"eksample", "example", 50},        // ks for x
      {"wen", "when", 50},                // w for wh
      {"kwick", "quick", 50},             // kw for qu
      {"centre", "center", 50},           // re for er
      {"teh", "the", 60},                 // neighbours swapped
      {"seperate", "separate", 60},       // a vowel for another
      {"diffrent", "different", 60},      // a vowel left out
      {"nashun", "nation", 60},           // shun for tion
      {"colour", "color", 60},            // our for or
      {"jujment", "judgment", 60},        // j for dg
      {"enviroment", "environment", 50},  // a common consonant left out
      {"obect", "object", 70},            // another consonant left out
      {"wprd", "word", 75},               // the key beside
      {"exsample", "example", 75},        // a letter added beside its key
      {"wxrd", "word", 100},              // a letter for an unrelated one
      {"kat", "cat", 110},                // a sound alike, in the first letter
      {"ord", "word", 110},               // the first letter left out
      {"xord", "word", 140},              // the first letter for an unrelated one
  };
  for (const auto& s : slips) EXPECT_EQ(model.Cost(s.typo, s.word, 1000), s.cost) << s.typo << " for " << s.word;
  // Letters too many before the word, in models that have worked out nothing before.
  EXPECT_EQ(ErrorModel().Cost("xxword", "word", 1000), 130);  // x doubled, as the first letter
  EXPECT_EQ(ErrorModel().Cost("aword", "word", 1000), 115);   // the key beside, as the first letter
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
  const ErrorModel model;
  const std::vector<std::pair<char, char>> near = {{'q', 'w'}, {'g', 'h'}, {'d', 'e'}, {'d', 'x'}, {'m', 'n'}};
  const std::vector<std::pair<char, char>> far = {{'q', 'p'}, {'a', 'm'}, {'z', 'p'}, {'e', 'e'}};
  for (auto [a, b] : near) {
    EXPECT_TRUE(model.KeyboardNeighbours(a, b)) << a << b;
    EXPECT_TRUE(model.KeyboardNeighbours(b, a)) << b << a;
  }
  for (auto [a, b] : far) EXPECT_FALSE(model.KeyboardNeighbours(a, b)) << a << b;
}

// On the language's keyboard a letter typed for the key beside it ranks the
// word it was meant for above a word with another slip; on QWERTY, where
// those keys lie apart, it does not.
TEST(ErrorModel, TheKeyBesideIsTheLanguagesKeyboardsOwn) {
  const struct {
    Keyboard keyboard;
    const char* typo;
    const char* meant;
    const char* rival;
  } cases[] = {
      {Keyboard::kAzerty, "aucunz", "aucune", "aucun"},     // z beside e
      {Keyboard::kAzerty, "langueq", "langues", "langue"},  // q beside s
      {Keyboard::kAzerty, "probl\x8Fle", "probl\x8Fme",
       "probl\x8F"
       "de"},                                                    // l beside m
      {Keyboard::kSpanish, "pequelo", "peque\x96o", "pequeso"},  // l beside ñ
      {Keyboard::kQwertz, "ganu", "ganz", "gant"},               // u beside z
      {Keyboard::kQwertz, "mpll", "m\x9Fll", "mall"},            // p beside ü
  };
  ErrorModel qwerty;
  for (const auto& c : cases) {
    ErrorModel model(c.keyboard);
    EXPECT_LT(model.Cost(c.typo, c.meant, 1000), model.Cost(c.typo, c.rival, 1000)) << c.typo;
    EXPECT_GE(qwerty.Cost(c.typo, c.meant, 1000), qwerty.Cost(c.typo, c.rival, 1000)) << c.typo;
  }
}

}  // namespace
}  // namespace lexiprobe::suggest
