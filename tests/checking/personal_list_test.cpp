#include "checking/personal_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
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

// Two sessions, each with a word of its own, save the same list at the
// same moment, again and again: each save reads the list under a lock the
// other waits for, so neither puts back a list without the other's word.
TEST(PersonalList, SessionsSavingAtOnceKeepEachOthersWords) {
  TempDirectory dir;
  const std::string path = dir / "personal";
  WriteFile(path, "first\n");
  std::set<std::string> expected = {"first"};
  for (int round = 0; round < 50; ++round) {
    std::atomic<int> ready{0};
    auto session = [&](const std::string& word) {
      PersonalList list(path);
      ++ready;
      while (ready.load() < 2) {
      }
      EXPECT_EQ(list.Save({word}).failure, "");
    };
    const std::string one = "one" + std::to_string(round), two = "two" + std::to_string(round);
    std::thread first(session, one);
    std::thread second(session, two);
    first.join();
    second.join();
    expected.insert(one);
    expected.insert(two);
    std::istringstream saved(ReadFile(path));
    std::set<std::string> words;
    for (std::string line; std::getline(saved, line);) words.insert(line);
    ASSERT_EQ(words, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace lexiprobe::checking
