#include "checking/verdict_cache.h"

#include <gtest/gtest.h>

#include <string>

namespace lexiprobe::checking {
namespace {

TEST(VerdictCache, KeepsAVerdictPerWordOfOneToFortyBytes) {
  VerdictCache cache;
  EXPECT_EQ(cache.Find("hello"), -1);
  for (std::size_t length = 1; length <= VerdictCache::kMaxWordLength; ++length) {
    cache.Store(std::string(length, 'a'), static_cast<std::uint8_t>(length));
    cache.Store(std::string(length, 'b'), 200);
  }
  for (std::size_t length = 1; length <= VerdictCache::kMaxWordLength; ++length) {
    EXPECT_EQ(cache.Find(std::string(length, 'a')), static_cast<int>(length));
    EXPECT_EQ(cache.Find(std::string(length, 'b')), 200);
  }
  // Bytes count, NUL and high ones included; longer words are not kept.
  cache.Store(std::string("a\0b", 3), 7);
  EXPECT_EQ(cache.Find(std::string("a\0c", 3)), -1);
  EXPECT_EQ(cache.Find(std::string("a\0b", 3)), 7);
  cache.Store(std::string(41, 'a'), 1);
  EXPECT_EQ(cache.Find(std::string(41, 'a')), -1);
  cache.Store("", 1);
  EXPECT_EQ(cache.Find(""), -1);
  cache.Store("aa", 9);
  EXPECT_EQ(cache.Find("aa"), 9) << "a second Store replaces";
}

TEST(VerdictCache, GrowsWithTheWordsThenStartsOver) {
  VerdictCache cache;
  for (std::size_t i = 0; i < 5000; ++i) cache.Store("w" + std::to_string(i), static_cast<std::uint8_t>(i % 251));
  EXPECT_EQ(cache.size(), 5000u);
  for (std::size_t i = 0; i < 5000; ++i) ASSERT_EQ(cache.Find("w" + std::to_string(i)), static_cast<int>(i % 251));
  // Endless new words never take more than the bound.
  for (std::size_t i = 0; i < 3 * VerdictCache::kMaxEntries; ++i) {
    cache.Store("x" + std::to_string(i), 1);
    ASSERT_LE(cache.size(), VerdictCache::kMaxEntries);
  }
  cache.Clear();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.Find("x1"), -1);
}

// Filled to exactly its bound, every word is still found and a word it lacks
// is told apart (the table keeps empty slots); the next store starts over.
TEST(VerdictCache, AtExactlyItsBoundItStillAnswersThenStartsOver) {
  VerdictCache cache;
  for (std::size_t i = 0; i < VerdictCache::kMaxEntries; ++i) cache.Store("w" + std::to_string(i), 3);
  ASSERT_EQ(cache.size(), VerdictCache::kMaxEntries);
  for (std::size_t i = 0; i < VerdictCache::kMaxEntries; ++i) ASSERT_EQ(cache.Find("w" + std::to_string(i)), 3);
  for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(cache.Find("absent" + std::to_string(i)), -1);
  cache.Store("new", 5);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.Find("new"), 5);
  EXPECT_EQ(cache.Find("w1"), -1);
}

}  // namespace
}  // namespace lexiprobe::checking
