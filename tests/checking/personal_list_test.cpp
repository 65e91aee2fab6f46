// The personal list saved by sessions that run at once.
#include "checking/personal_list.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

#include "tests/support/temp_directory.h"

namespace lexiprobe::checking {
namespace {

// Two sessions, each with a word of its own, save the same list at the
// same moment, again and again: each save reads the list under a lock the
// other waits for, so neither puts back a list without the other's word.
TEST(PersonalList, SessionsSavingAtOnceKeepEachOthersWords) {
  testing::TempDirectory dir;
  const std::string path = dir / "personal";
  testing::WriteFile(path, "first\n");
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
    std::istringstream saved(testing::ReadFile(path));
    std::set<std::string> words;
    for (std::string line; std::getline(saved, line);) words.insert(line);
    ASSERT_EQ(words, expected) << "round " << round;
  }
}

}  // namespace
}  // namespace lexiprobe::checking
