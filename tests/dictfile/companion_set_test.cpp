// A dictionary and its companions replaced as one set.
#include "dictfile/companion_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/support/temp_directory.h"
#include "text/input_error.h"

namespace lexiprobe::dictfile {
namespace {

using testing::ReadFile;
using testing::TempDirectory;
using testing::WriteFile;

void Put(ReplacingFile& file, const std::string& text) {
  ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), file.stream()), text.size());
}

std::set<std::string> Names(const TempDirectory& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    names.insert(entry.path().filename().string());
  return names;
}

// Written files appear together; an owned one the set did not write goes;
// others stay. Until Commit, and when it never comes, the earlier set is
// all there is.
TEST(CompanionSet, ReplacesWhatItWritesAndRemovesWhatItOwnsButDidNotWrite) {
  TempDirectory dir;
  WriteFile(dir / "x.lpd", "old main");
  WriteFile(dir / "x.lps", "old index");
  WriteFile(dir / "x.middle.lpd", "old part");
  WriteFile(dir / "y.lpd", "another dictionary");
  {
    CompanionSet set(dir / "x.lpd");
    Put(set.main(), "new main");
    Put(set.Add(dir / "x.lps"), "new index");
    set.Owns(dir / "x.middle.lpd");
    // Nothing shows before the commit.
    EXPECT_EQ(ReadFile(dir / "x.lpd"), "old main");
    EXPECT_EQ(ReadFile(dir / "x.lps"), "old index");
  }
  EXPECT_EQ(Names(dir), (std::set<std::string>{"x.lpd", "x.lps", "x.middle.lpd", "y.lpd"})) << "abandoned: untouched";
  EXPECT_EQ(ReadFile(dir / "x.lpd"), "old main");

  CompanionSet set(dir / "x.lpd");
  Put(set.main(), "new main");
  Put(set.Add(dir / "x.lps"), "new index");
  set.Owns(dir / "x.lps");
  set.Owns(dir / "x.middle.lpd");
  set.Owns(dir / "x.end.lpd");  // not there: nothing to remove
  set.main().Close();
  EXPECT_EQ(ReadFile(set.mainTemporaryPath()), "new main") << "readable before the commit, for the index";
  EXPECT_EQ(set.Commit(), (std::vector<std::string>{dir / "x.middle.lpd"}));
  EXPECT_EQ(Names(dir), (std::set<std::string>{"x.lpd", "x.lps", "y.lpd"}));
  EXPECT_EQ(ReadFile(dir / "x.lpd"), "new main");
  EXPECT_EQ(ReadFile(dir / "x.lps"), "new index");
}

// Two builds of one dictionary at once: whichever commits last, the files
// are all of one build.
TEST(CompanionSet, TwoBuildsAtOnceLeaveOneBuildsSetWhole) {
  TempDirectory dir;
  for (int round = 0; round < 40; ++round) {
    auto build = [&](const std::string& who) {
      CompanionSet set(dir / "x.lpd");
      Put(set.main(), who);
      Put(set.Add(dir / "x.lps"), who);
      Put(set.Add(dir / "x.compound"), who);
      set.Commit();
    };
    std::thread first(build, "first");
    std::thread second(build, "second");
    first.join();
    second.join();
    const std::string main = ReadFile(dir / "x.lpd");
    EXPECT_EQ(ReadFile(dir / "x.lps"), main) << "round " << round;
    EXPECT_EQ(ReadFile(dir / "x.compound"), main) << "round " << round;
  }
  EXPECT_EQ(Names(dir), (std::set<std::string>{"x.lpd", "x.lps", "x.compound"})) << "no temporary left";
}

}  // namespace
}  // namespace lexiprobe::dictfile
