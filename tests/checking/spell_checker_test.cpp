/*
 * Drives the spell checker with fake dictionaries that record what they are asked, so each test
 * can pin the verdict and also which lookups were needed to reach it. A word is converted to
 * Windows-1252 first, may be settled without a lookup, and otherwise goes to the dictionaries in
 * the order given until one takes it. Session words and language rules can still make right a word
 * that no dictionary holds whole. Verdicts are kept between checks, so the order of calls matters:
 * accepting a word or forgetting verdicts changes what the next check returns, while a failed
 * lookup is not kept at all.
 */
#include "checking/spell_checker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/checking/fake_checker.h"

namespace lexiprobe::checking {
namespace {

TEST(SpellChecker, AWordIsCorrectWhenAnyDictionaryTakesIt) {
  FakeChecker main({"hello"});
  FakeChecker second({"wrld"});
  SpellChecker checker({&main, &second});
  VerdictReason reason;
  EXPECT_EQ(checker.Check("Hello", &reason), Verdict::kCorrect);
  EXPECT_EQ(reason, VerdictReason::kFound);
  EXPECT_TRUE(second.asked.empty());  // the first answer settles it
  EXPECT_EQ(checker.Check("wrld"), Verdict::kCorrect);
  // A misspelling needs a no from both dictionaries, whereas the first yes ends the search.
  EXPECT_EQ(checker.Check("nope", &reason), Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kNotFound);
}

TEST(SpellChecker, WordsThePluginCannotTakeAreDecidedWithoutAsking) {
  FakeChecker main({});
  SpellChecker checker({&main});
  VerdictReason reason;
  // The first and last letters have no Windows-1252 byte, which is enough to refuse the word. The
  // literal is split because a hex escape takes every hex digit after it: \xB3 followed by d would
  // be read as one escape.
  EXPECT_EQ(checker.CheckText("\xC5\x81\xC3\xB3"
                              "d\xC5\xBA",
                              text::Encoding::kUtf8, &reason),
            Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kNotCp1252);
  EXPECT_EQ(checker.Check(std::string(41, 'x'), &reason), Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kTooLong);
  // The dictionary holds nothing, so the two verdicts above would be misspelled even after a
  // lookup. Only the empty record proves that neither word reached it.
  EXPECT_TRUE(main.asked.empty());
  // 40 bytes are asked; one letter gets no answer and counts as correct.
  EXPECT_EQ(checker.Check(std::string(40, 'x')), Verdict::kMisspelled);
  EXPECT_EQ(checker.Check("I", &reason), Verdict::kCorrect);
  EXPECT_EQ(reason, VerdictReason::kNoAnswer);
}

TEST(SpellChecker, TextIsComposedAndConvertedBeforeTheLookup) {
  FakeChecker main({"caf\xE9", "it's"});
  SpellChecker checker({&main});
  // The e and the combining acute (U+0301) must be joined before conversion, since the combining
  // mark has no Windows-1252 byte of its own. Joined they are the single byte E9, as the
  // dictionary spells it.
  EXPECT_EQ(checker.CheckText("cafe\xCC\x81", text::Encoding::kUtf8), Verdict::kCorrect);
  EXPECT_EQ(checker.CheckText("it\xE2\x80\x99s", text::Encoding::kUtf8), Verdict::kCorrect);
  EXPECT_EQ(checker.CheckText("it\x92s", text::Encoding::kCp1252), Verdict::kCorrect);
  // Three checks leave two lookups: both curly apostrophes, U+2019 in UTF-8 and byte 92 in
  // Windows-1252, become the plain one, so the last check has the same word as the one before and
  // is answered from the kept verdict.
  EXPECT_EQ(main.asked, (std::vector<std::string>{
                            "caf\xE9",
                            "it's",
                        }));
}

// A word accepted in the session is taken in the casings a dictionary word
// so spelled is (as hunspell takes its session and personal words).
TEST(SpellChecker, AcceptedWordsKeepToTheCasingsOfTheirSpelling) {
  const struct {
    std::vector<std::string> accepted;
    const char* text;
    bool correct;
  } cases[] = {
      {{"zorp"}, "zorp", true},
      {{"zorp"}, "Zorp", true},
      {{"zorp"}, "ZORP", true},
      {{"zorp"}, "zOrp", false},
      {{"Zorp"}, "Zorp", true},
      {{"Zorp"}, "ZORP", true},
      {{"Zorp"}, "zorp", false},
      {{"ZORP"}, "ZORP", true},
      {{"ZORP"}, "Zorp", false},
      {{"ZORP"}, "zorp", false},
      {{"McZorp"}, "McZorp", true},
      {{"McZorp"}, "MCZORP", true},
      {{"McZorp"}, "Mczorp", false},
      {{"McZorp"}, "mczorp", false},
      {{"CAF\xC9"}, "caf\xE9", false},
      {{"caf\xE9"}, "CAF\xC9", true},
      {{"caf\xE9"}, "cafe", false},  // the letters count, not only their case
      // Two spellings: each allows its own casings.
      {{"ZORP", "zorp"}, "zorp", true},
      {{"Zorp", "ZORP"}, "zorp", false},
      // A spelling with a blank (no text word has one) is taken as it stands.
      {{"zo rp"}, "zo rp", true},
      {{"zo rp"}, "ZO RP", false},
  };
  for (const auto& c : cases) {
    // The dictionary takes no word, so a correct verdict below can come only from an accepted one.
    // Fresh checkers for each row keep accepted words from leaking into the next.
    FakeChecker main({});
    SpellChecker checker({&main});
    // This check has to come before Accept: it puts a misspelled verdict in place, which would go
    // on being returned if Accept did not drop it.
    EXPECT_EQ(checker.Check(c.text), Verdict::kMisspelled);  // kept as misspelled...
    for (const std::string& word : c.accepted) checker.Accept(word);
    // ...and forgotten on Accept.
    EXPECT_EQ(checker.Check(c.text) == Verdict::kCorrect, c.correct) << c.accepted.front() << " / " << c.text;
    // Asked to fold case, every casing is taken.
    SpellChecker folding({&main}, SpellChecker::Options{{}, true, false});
    for (const std::string& word : c.accepted) folding.Accept(word);
    // The correct column does not apply here. Folding joins cases, not letters: CAF\xC9 now takes
    // caf\xE9 and "zo rp" takes "ZO RP", but cafe still lacks the accent and is the one text
    // refused.
    EXPECT_EQ(folding.Check(c.text) == Verdict::kCorrect, std::string(c.text) != "cafe") << c.text;
  }
}

// The accepted spellings that share the text's letters but refuse its casing come back as they
// were written. An empty list has two meanings: the text is already taken as it stands, or no
// accepted word has its letters.
TEST(SpellChecker, AnAcceptedWordInAnotherCaseIsOfferedInItsOwn) {
  FakeChecker main({});
  SpellChecker checker({&main});
  checker.Accept("ZORP");
  checker.Accept("McZorp");
  EXPECT_EQ(checker.AcceptedCasings("zorp"), std::vector<std::string>{"ZORP"});
  EXPECT_EQ(checker.AcceptedCasings("mczorp"), std::vector<std::string>{"McZorp"});
  EXPECT_TRUE(checker.AcceptedCasings("ZORP").empty());  // taken as it is
  EXPECT_TRUE(checker.AcceptedCasings("blorp").empty());
}

TEST(SpellChecker, VerdictsAreKeptUntilTheDictionariesChange) {
  FakeChecker main({"hello"});
  SpellChecker checker({&main});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(checker.Check("hello"), Verdict::kCorrect);
    EXPECT_EQ(checker.Check("wrld"), Verdict::kMisspelled);
  }
  // Six checks cost two lookups, so a misspelled verdict is kept just as a correct one is.
  EXPECT_EQ(main.asked, (std::vector<std::string>{"hello", "wrld"}));
  checker.ForgetVerdicts();
  EXPECT_EQ(checker.Check("hello"), Verdict::kCorrect);
  // The third lookup is hello asked again, as its kept verdict was dropped.
  EXPECT_EQ(main.asked.size(), 3u);

  // Turned off, every word is asked every time.
  FakeChecker each({"hello"});
  SpellChecker uncached({&each}, SpellChecker::Options{{}, false});
  for (int i = 0; i < 3; ++i) uncached.Check("hello");
  EXPECT_EQ(each.asked.size(), 3u);
}

struct RuleCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<Language> languages;
  std::string word;  // Windows-1252
  Verdict verdict;
  VerdictReason reason;
};

class LanguageRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LanguageRules, AWordNotFoundWholeMayStillBeRight) {
  // One word list serves the rows of every language, so the languages option alone decides which
  // rule may apply: dell'utente is wrong under French and right under Italian with the same utente
  // in the list.
  FakeChecker dictionary({"\xE9t\xE9", "est", "ici", "utente", "amico",
                          "stra\xDF"
                          "e",
                          "ma\xDF", "gro\xDF"});
  SpellChecker checker({&dictionary}, SpellChecker::Options{GetParam().languages, true});
  VerdictReason reason;
  EXPECT_EQ(checker.Check(GetParam().word, &reason), GetParam().verdict);
  EXPECT_EQ(reason, GetParam().reason);
}

const std::vector<Language> kFrench = {Language::kFrench};
const std::vector<Language> kItalian = {Language::kItalian};
const std::vector<Language> kGerman = {Language::kGerman};
constexpr Verdict kRight = Verdict::kCorrect;
constexpr Verdict kWrong = Verdict::kMisspelled;

// A rule needs both of its halves: x' is no French head, and l'\xE9tait fails because its rest is
// not listed. Only one head is taken off, so l'l'\xE9t\xE9 leaves l'\xE9t\xE9, which is not a
// listed word. In capitals, SS may stand for sharp s: STRASSE matches stra\xDFe. GROSSS has two
// overlapping SS pairs, and replacing either leaves an S over, so gro\xDF must not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageRules,
    ::testing::Values(RuleCase{"french_l", kFrench, "L'\xE9t\xE9", kRight, VerdictReason::kElision},
                      RuleCase{"french_qu", kFrench, "qu'est", kRight, VerdictReason::kElision},
                      RuleCase{"french_jusqu", kFrench, "jusqu'ici", kRight, VerdictReason::kElision},
                      RuleCase{"french_head_unknown", kFrench, "x'\xE9t\xE9", kWrong, VerdictReason::kNotFound},
                      RuleCase{"french_rest_unknown", kFrench, "l'\xE9tait", kWrong, VerdictReason::kNotFound},
                      RuleCase{"french_elides_once", kFrench, "l'l'\xE9t\xE9", kWrong, VerdictReason::kNotFound},
                      RuleCase{"italian_head_is_not_french", kFrench, "dell'utente", kWrong, VerdictReason::kNotFound},
                      RuleCase{"italian_dell", kItalian, "dell'utente", kRight, VerdictReason::kElision},
                      RuleCase{"italian_un", kItalian, "Un'amico", kRight, VerdictReason::kElision},
                      RuleCase{"no_language_no_elision", {}, "l'\xE9t\xE9", kWrong, VerdictReason::kNotFound},
                      RuleCase{"german_capitals", kGerman, "STRASSE", kRight, VerdictReason::kSharpS},
                      RuleCase{"german_at_the_end", kGerman, "MASS", kRight, VerdictReason::kSharpS},
                      RuleCase{"german_overlapping_places", kGerman, "GROSSS", kWrong, VerdictReason::kNotFound},
                      RuleCase{"german_small_letters_are_not_capitals", kGerman, "Strasse", kWrong,
                               VerdictReason::kNotFound},
                      RuleCase{"not_german", kFrench, "STRASSE", kWrong, VerdictReason::kNotFound}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// A dictionary that holds its elided forms itself: no rule joins a head to
// a word (c'e is no elision), except in a slot its build found full.
class ElidingDictionary : public FakeChecker {
 public:
  using FakeChecker::FakeChecker;
  bool storesElisions() const override { return true; }
  // Length alone decides: dell'archivio has 13 bytes, l'acqua 7 and c'e 3, so of the words checked
  // below only the first counts as possibly dropped.
  bool MayHaveDropped(std::string_view word) const override { return word.size() == 13; }
};

TEST(SpellChecker, ADictionaryWithItsOwnElisionsTakesNoRuleButWhereItDroppedForms) {
  // The rest of each refused word, e and acqua, is listed, so a missing rest cannot be what makes
  // c'e and l'acqua wrong.
  ElidingDictionary dictionary({"e", "acqua", "archivio", "c'\xE8"});
  SpellChecker checker({&dictionary}, SpellChecker::Options{kItalian, true});
  VerdictReason reason;
  EXPECT_EQ(checker.Check("c'\xE8", &reason), kRight);
  EXPECT_EQ(checker.Check("c'e", &reason), kWrong);
  EXPECT_EQ(checker.Check("l'acqua", &reason), kWrong);
  EXPECT_EQ(checker.Check("dell'archivio", &reason), kRight) << "its slot was full";
  EXPECT_EQ(reason, VerdictReason::kElision);
}

TEST(SpellChecker, ADictionaryThatCannotBeReadIsToldAndItsVerdictsNotKept) {
  // The second list holds the words whose lookup fails, and the last argument is the name that
  // damage reports.
  FakeChecker broken({"hello"}, {"wrld", "zzz"}, "broken.lpd");
  FakeChecker other({"zzz"}, {}, "other.lpd");
  SpellChecker checker({&broken, &other});
  VerdictReason reason;
  EXPECT_EQ(checker.Check("hello"), Verdict::kCorrect);
  EXPECT_TRUE(checker.damage().empty());
  EXPECT_EQ(checker.Check("wrld", &reason), Verdict::kMisspelled);
  // The other dictionary answered no, but the failed lookup leaves the question open, so the
  // reason is unreadable and not "not found".
  EXPECT_EQ(reason, VerdictReason::kUnreadable);
  EXPECT_EQ(checker.Check("wrld", &reason), Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kUnreadable);
  // Another dictionary that takes the word settles it.
  EXPECT_EQ(checker.Check("zzz", &reason), Verdict::kCorrect);
  // Failures are gathered per dictionary: three failed lookups make one entry, and a dictionary
  // that never failed has none.
  ASSERT_EQ(checker.damage().size(), 1u);
  EXPECT_EQ(checker.damage()[0].dictionary, "broken.lpd");
  EXPECT_EQ(checker.damage()[0].cause, "Could not read from stream");
  // Counts failed lookups, not different words: wrld twice and zzz once. The failure on zzz counts
  // even though the other dictionary then took the word.
  EXPECT_EQ(checker.damage()[0].words, 3u);
  // Asked again each time: a failed lookup is not a verdict.
  EXPECT_EQ(std::count(broken.asked.begin(), broken.asked.end(), "wrld"), 2);
}

}  // namespace
}  // namespace lexiprobe::checking
