// Verdicts on words, feature by feature: each fixture in tests/cli/verdicts
// (NAME.aff, NAME.dic) is built as a user builds it, and lexiprobe -l takes
// every word of NAME.good and flags every word of NAME.wrong, as hunspell
// does (bench/agreement's judge holds the same files against libhunspell).
// A fixture named after a language (it_..., de_...) gets that language's
// rules, as a dictionary of that name does.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/cli/program_runner.h"
#include "tests/support/fixture_names.h"

namespace lexiprobe::cli_test {
namespace {

const std::string kFixtures = LEXIPROBE_VERDICT_FIXTURES;

class VerdictFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(VerdictFixture, TakesTheGoodWordsAndFlagsTheWrongOnes) {
  const std::string name = GetParam();
  TempDirectory dir;
  for (const char* ending : {".aff", ".dic"})
    WriteFile(dir / (name + ending), ReadFile(kFixtures + "/" + name + ending));
  const RunResult built = RunProgram({"build", "-o", dir / (name + ".lpd"), dir / (name + ".dic")});
  ASSERT_EQ(built.exitCode, 0) << built.err;
  const std::string good = ReadFile(kFixtures + "/" + name + ".good");
  const std::string wrong = ReadFile(kFixtures + "/" + name + ".wrong");
  RunResult run = RunProgram({"-l", "-d", dir / (name + ".lpd")}, good);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "") << "flagged, though hunspell takes them";
  run = RunProgram({"-l", "-d", dir / (name + ".lpd")}, wrong);
  EXPECT_EQ(run.out, wrong) << "taken, though hunspell flags them";
}

// Every fixture of the folder: each NAME.aff, with its NAME.dic.
INSTANTIATE_TEST_SUITE_P(Features, VerdictFixture,
                         ::testing::ValuesIn(lexiprobe::testing::FixtureNames(kFixtures, ".aff")),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
}  // namespace lexiprobe::cli_test
