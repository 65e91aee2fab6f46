#include "dictformat/entry_order.h"

#include <gtest/gtest.h>

#include <string>

namespace lexiprobe {
namespace {

const unsigned char* Bytes(const char* text) { return reinterpret_cast<const unsigned char*>(text); }

TEST(EntryOrder, ComparesTailsAsUnsignedBytesOverTheTailLength) {
  struct Case {
    const char* word;
    const char* entry;
    std::uint32_t length;
    std::uint16_t order;
  } cases[] = {
      {"bc", "ab", 2, kEntryBelow}, {"ab", "bc", 2, kEntryAbove}, {"ab", "ab", 2, kEntryEqual},
      {"abX", "abY", 2, kEntryEqual},  // only the tail's length counts
      {"ab", "ac", 2, kEntryAbove},   {"\x8E", "e", 1, kEntryBelow}, {"e", "\x8E", 1, kEntryAbove},
      {"\xFF", "\x7F", 1, kEntryBelow}, {"x", "y", 0, kEntryEqual},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareTail(Bytes(c.word), Bytes(c.entry), c.length), c.order) << c.word << " vs " << c.entry;
  }
  EXPECT_TRUE(TailSortsBelow("e", "\x8E", 1));
  EXPECT_FALSE(TailSortsBelow("ab", "ab", 2));
  EXPECT_FALSE(TailSortsBelow("b", "a", 1));
}

TEST(EntryOrder, FindsTheFirstTailThatSortsBelowItsNeighbour) {
  struct Case {
    std::string bucket;
    std::uint32_t length;
    std::uint32_t expected;
  } cases[] = {
      {"", 3, 0},
      {"abc", 3, 1},
      {"aaabbbbbb", 3, 3},            // equal neighbours are in order
      {"abcabd\x80zz", 3, 3},          // 0x80 sorts after every ASCII byte
      {"abdabc", 3, 1},
      {"aaaccbbbb", 3, 2},             // the second pair is out of order
      {"ntxy\x8E\x8E" "ab", 2, 3},     // out of order only at the end
      {"x", 1, 1},
  };
  for (const Case& c : cases) {
    const std::uint32_t count = static_cast<std::uint32_t>(c.bucket.size() / c.length);
    EXPECT_EQ(FirstTailOutOfOrder(Bytes(c.bucket.data()), count, c.length), c.expected) << c.bucket;
  }
}

}  // namespace
}  // namespace lexiprobe
