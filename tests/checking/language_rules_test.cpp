/*
 * Checks how a dictionary's name yields a language, and how that language then settles the
 * keyboard and the elided heads of words. The functions are called directly on literals and share
 * no state, so the tests can run in any order.
 */
#include "checking/language_rules.h"

#include <gtest/gtest.h>

namespace lexiprobe::checking {
namespace {

// Folders, either kind of slash, the extension, a region and letter case must not matter. The
// first two letters are not enough either: "freak.lpd" starts with "fr" and still gives `kOther`.
TEST(LanguageRules, TheLanguageComesFromTheDictionarysName) {
  const struct {
    const char* name;
    Language language;
  } cases[] = {
      {"fr_FR", Language::kFrench},
      {"fr", Language::kFrench},
      {"/usr/share/x/fr-CA.lpd", Language::kFrench},
      {"french", Language::kFrench},
      {"C:\\dicts\\it_IT.lpd", Language::kItalian},
      {"italiano", Language::kItalian},
      {"de_DE-full.lpd", Language::kGerman},
      {"ngerman", Language::kGerman},
      {"DE_ch", Language::kGerman},
      {"en_US", Language::kOther},
      {"freak.lpd", Language::kOther},
      {"", Language::kOther},
      {"./dicts/fr", Language::kFrench},
      {"es_MX.lpd", Language::kSpanish},
      {"espa\xC3\xB1ol", Language::kSpanish},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageOfDictionary(c.name), c.language) << c.name;
  EXPECT_EQ(ParseLanguage("it"), Language::kItalian);
  // An unsupported code gives no value here, whereas a dictionary named "en_US" gives `kOther`.
  EXPECT_EQ(ParseLanguage("en"), std::nullopt);
  EXPECT_EQ(ParseLanguage("es"), Language::kSpanish);
}

TEST(LanguageRules, EachLanguageIsTypedOnItsKeyboard) {
  EXPECT_EQ(KeyboardOf(Language::kFrench), suggest::Keyboard::kAzerty);
  EXPECT_EQ(KeyboardOf(Language::kGerman), suggest::Keyboard::kQwertz);
  EXPECT_EQ(KeyboardOf(Language::kSpanish), suggest::Keyboard::kSpanish);
  EXPECT_EQ(KeyboardOf(Language::kItalian), suggest::Keyboard::kQwerty);
  EXPECT_EQ(KeyboardOf(Language::kOther), suggest::Keyboard::kQwerty);
}

// Heads are passed without their apostrophe. "dell" is elided in Italian but not in French, and
// "aujourd" is refused because "aujourd'hui" is one word.
TEST(LanguageRules, ElisionsAreTheLanguagesOwnInAnyCase) {
  for (const char* head : {"l", "L", "d", "qu", "Qu", "jusqu", "lorsqu", "puisqu", "c", "j", "n", "s", "t", "m"}) {
    EXPECT_TRUE(IsElision(Language::kFrench, head)) << head;
  }
  for (const char* head : {"l", "dell", "Dell", "all", "un", "nell", "quest", "sull"}) {
    EXPECT_TRUE(IsElision(Language::kItalian, head)) << head;
  }
  for (const char* head : {"", "x", "dell", "aujourd", "rock"})
    EXPECT_FALSE(IsElision(Language::kFrench, head)) << head;
  EXPECT_FALSE(IsElision(Language::kGerman, "l"));
  EXPECT_FALSE(IsElision(Language::kOther, "l"));
}

}  // namespace
}  // namespace lexiprobe::checking
