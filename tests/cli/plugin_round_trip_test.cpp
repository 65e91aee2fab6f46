// Every word of a real list, built into a dictionary by the program, is
// found by the plug-in (loaded by minihost) in small letters, in capitals and
// with a capital first letter.
#include <gtest/gtest.h>

#include <filesystem>

#include "minihost/module.h"
#include "minihost/script_instance.h"
#include "tests/cli/program_runner.h"
#include "tests/cli/real_lists.h"

namespace lexiprobe::cli_test {
namespace {

class PluginRoundTrip : public ::testing::TestWithParam<RealList> {};

TEST_P(PluginRoundTrip, EveryStoredWordIsFoundInEachCase) {
  const RealList& list = GetParam();
  if (!std::filesystem::exists(list.path)) GTEST_SKIP() << list.path << " not installed";
  TempDirectory dir;
  const RunResult build = RunProgram({"build", "-o", dir / "d.lpd", list.path});
  ASSERT_EQ(build.exitCode, 0) << build.err;

  minihost::Module module(LEXIPROBE_MODULE_PATH);
  auto script = module.NewInstance();
  script->OpenDict(dir / "d.lpd");
  std::size_t checked = 0;
  std::vector<std::string> lost;
  for (const ListEntry& word : ReadRealList(list.path)) {
    if (word.cp1252.size() < 2) continue;
    for (const std::string& form :
         {LowerCp1252(word.cp1252), UpperCp1252(word.cp1252), CapitalisedCp1252(word.cp1252)}) {
      ++checked;
      if (script->LexiProbe(form) != 1 && lost.size() < 10) lost.push_back(word.utf8);
    }
  }
  EXPECT_TRUE(lost.empty()) << lost.size() << " not found, first: " << lost.front();
  EXPECT_GT(checked, 100000u);
  // And nothing beyond the list: a word built to miss is not found.
  EXPECT_EQ(script->LexiProbe("qqqxqqqzqq"), 0);
  script->CloseDict();
}

INSTANTIATE_TEST_SUITE_P(Lists, PluginRoundTrip, ::testing::ValuesIn(RealLists()),
                         [](const ::testing::TestParamInfo<RealList>& info) { return info.param.name; });

}  // namespace
}  // namespace lexiprobe::cli_test
