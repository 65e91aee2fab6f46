#include "checking/personal_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

namespace lexiprobe::checking {
namespace {

using lexiprobe::testing::ReadFile;
using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// Saving keeps every line already there and appends each added word the list
// lacks, once, on a line of its own.
TEST(PersonalList, SaveAppendsTheWordsTheListLacks) {
  const struct {
    const char* name;
    const char* before;  // nullptr: no list yet
    std::vector<std::string> added;
    std::string after;
    std::vector<std::string> leftOut;
  } cases[] = {
      {"a new list", nullptr, {"blorp"}, "blorp\n", {}},
      {"a last line without its newline", "alpha\nbeta", {"gamma"}, "alpha\nbeta\ngamma\n", {}},
      {"words there already, and twice", "alpha\n", {"alpha", "gamma", "gamma"}, "alpha\ngamma\n", {}},
      {"nothing new: the file as it was", "alpha", {"alpha"}, "alpha", {}},
      {"a word that would not read back", "alpha\n", {"a/b", "gamma"}, "alpha\ngamma\n", {"a/b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    const std::string path = dir / "personal";
    if (c.before != nullptr) WriteFile(path, c.before);
    const PersonalList::SaveOutcome outcome = PersonalList(path).Save(c.added);
    EXPECT_EQ(outcome.failure, "");
    EXPECT_EQ(outcome.leftOut, c.leftOut);
    EXPECT_EQ(ReadFile(path), c.after);
  }
}

#if defined(__linux__)
// A list that is there but fails to read is not written over with only the
// added words.
TEST(PersonalList, AListThatFailsToReadIsLeftAsItIs) {
  TempDirectory dir;
  const std::string path = dir / "personal";
  std::filesystem::create_symlink("/proc/self/mem", std::filesystem::u8path(path));  // reading it fails
  const PersonalList::SaveOutcome outcome = PersonalList(path).Save({"gamma"});
  EXPECT_EQ(outcome.failure.rfind(path + ": ", 0), 0u) << outcome.failure;
  EXPECT_EQ(std::filesystem::read_symlink(std::filesystem::u8path(path)), "/proc/self/mem");
}
#endif

}  // namespace
}  // namespace lexiprobe::checking
