#include "checking/spell_checker.h"

#include <gtest/gtest.h>

#include "tests/checking/fake_checker.h"

namespace lexiprobe::cli {
namespace {

TEST(SpellChecker, AWordIsCorrectWhenAnyDictionaryTakesIt) {
  FakeChecker main({"hello"});
  FakeChecker second({"wrld"});
  SpellChecker checker({&main, &second});
  VerdictReason reason;
  EXPECT_EQ(checker.Check(std::string("Hello"), &reason), Verdict::kCorrect);
  EXPECT_EQ(reason, VerdictReason::kFound);
  EXPECT_TRUE(second.asked.empty());  // the first answer settles it
  EXPECT_EQ(checker.Check(std::string("wrld")), Verdict::kCorrect);
  EXPECT_EQ(checker.Check(std::string("nope"), &reason), Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kNotFound);
}

TEST(SpellChecker, WordsThePluginCannotTakeAreDecidedWithoutAsking) {
  FakeChecker main({});
  SpellChecker checker({&main});
  VerdictReason reason;
  EXPECT_EQ(checker.Check(std::nullopt, &reason), Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kNotCp1252);
  EXPECT_EQ(checker.Check(std::string(41, 'x'), &reason), Verdict::kMisspelled);
  EXPECT_EQ(reason, VerdictReason::kTooLong);
  EXPECT_TRUE(main.asked.empty());
  // 40 bytes are asked; one letter gets no answer and counts as correct.
  EXPECT_EQ(checker.Check(std::string(40, 'x')), Verdict::kMisspelled);
  EXPECT_EQ(checker.Check(std::string("I"), &reason), Verdict::kCorrect);
  EXPECT_EQ(reason, VerdictReason::kNoAnswer);
}

TEST(SpellChecker, AcceptedWordsFoldCaseAsThePluginDoes) {
  FakeChecker main({});
  SpellChecker checker({&main});
  checker.Accept("CAF\xC9");
  EXPECT_EQ(checker.Check(std::string("caf\xE9")), Verdict::kCorrect);
  EXPECT_EQ(checker.Check(std::string("Caf\xC9")), Verdict::kCorrect);
  EXPECT_EQ(checker.Check(std::string("cafe")), Verdict::kMisspelled);
}

}  // namespace
}  // namespace lexiprobe::cli
