// Checkers used from several threads at once: each thread with its own, and
// several threads sharing one. Run under ThreadSanitizer by the tsan preset.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "lexiprobe.h"
#include "tests/capi/capi_fixture.h"

namespace lexiprobe::testing {
namespace {

constexpr int kThreads = 6;
constexpr int kRounds = 40;

class CLibraryThreadsTest : public ::testing::Test {
 protected:
  void SetUp() override { fixture_.Build("small", kSmallWords); }

  // Every word of the dictionary and a few that are not, checked and (the
  // misspelled ones) suggested for; the count of wrong answers.
  static int WrongAnswers(lexiprobe_checker* checker) {
    int wrong = 0;
    for (const std::string& word : kSmallWords) wrong += Verdict(checker, word) != 1;
    for (const char* word : {"aple", "zebre", "recieve"}) {
      wrong += Verdict(checker, word) != 0;
      wrong += Suggestions(checker, word).empty();
    }
    return wrong;
  }

  CapiFixture fixture_;
};

TEST_F(CLibraryThreadsTest, CheckersOfTheirOwnAnswerSideBySide) {
  std::atomic<int> wrong{0};
  std::atomic<int> failedOpens{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Opened and closed while the others check, and a word of its own.
      for (int round = 0; round < kRounds / 10; ++round) {
        Checker checker;
        if (Open(checker, {"small"}) != LEXIPROBE_OK) {
          ++failedOpens;
          return;
        }
        const std::string own = "zorgle" + std::string(1, static_cast<char>('a' + t));
        lexiprobe_add_to_session(checker.handle, own.data(), own.size());
        for (int i = 0; i < 10; ++i) {
          wrong += WrongAnswers(checker.handle);
          wrong += Verdict(checker.handle, own) != 1;
          // Another thread's word is not this one's.
          const std::string other = "zorgle" + std::string(1, static_cast<char>('a' + (t + 1) % kThreads));
          wrong += Verdict(checker.handle, other) != 0;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failedOpens.load(), 0);
  EXPECT_EQ(wrong.load(), 0);
}

TEST_F(CLibraryThreadsTest, OneCheckerSharedByThreadsAnswersEach) {
  Checker shared;
  ASSERT_EQ(Open(shared, {"small"}), LEXIPROBE_OK) << lexiprobe_last_error();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string own = "blimp" + std::string(1, static_cast<char>('a' + t));
      for (int round = 0; round < kRounds; ++round) {
        wrong += WrongAnswers(shared.handle);
        if (round == kRounds / 2) lexiprobe_add_to_session(shared.handle, own.data(), own.size());
        // Each thread's failing call leaves its own message.
        int correct = 0;
        if (lexiprobe_check(shared.handle, "\xff", 1, &correct) != LEXIPROBE_ERROR_ARGUMENT ||
            std::string(lexiprobe_last_error()).find("not UTF-8") == std::string::npos) {
          ++wrong;
        }
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(Verdict(shared.handle, "blimp" + std::string(1, static_cast<char>('a' + t))), 1);
  }
}

}  // namespace
}  // namespace lexiprobe::testing
