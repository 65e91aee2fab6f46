/*
 * Pins the file layout's arithmetic to worked numbers: the header's 136 bytes, then 10496 index
 * entries of six bytes, then the buckets.
 */
#include "dictformat/layout.h"

#include <gtest/gtest.h>

namespace lexiprobe {
namespace {

TEST(Layout, SizesAndOffsetsOfTheThreeRegions) {
  EXPECT_EQ(kIndexEntryCount, 10496u);
  EXPECT_EQ(kIndexTableSize, 0xF600u);
  EXPECT_EQ(kBucketsOffset, 0xF688u);
  EXPECT_EQ(kMaxBucketBytes, 2555865u);
  EXPECT_EQ(kMaxHeaderBucketSize, 4294967263u);
}

// The worked example: an, and, at.
TEST(Layout, SlotsOfTheWorkedExampleAndTheirEntries) {
  // A slot is the first byte times 41 plus the length less one: 97 * 41 + 0 = 3977 for 'a'.
  EXPECT_EQ(SlotOf('a', 1), 3977u);
  EXPECT_EQ(SlotOf('a', 2), 3978u);
  EXPECT_EQ(SlotOf('a', 3), 3979u);
  // 136 + 6 * 3978 = 24004.
  EXPECT_EQ(IndexEntryFileOffset(3978), 24004u);
  EXPECT_EQ(IndexEntryFileOffset(3979), 24010u);
  EXPECT_EQ(SlotFirstByte(3979), 'a');
  EXPECT_EQ(SlotLength(3979), 3u);
  EXPECT_EQ(BucketSize(2, 2), 2u);
  // Each word takes its length less one: 65535 * 39 = 2555865.
  EXPECT_EQ(BucketSize(65535, 40), kMaxBucketBytes);
  EXPECT_EQ(BucketSize(0, 40), 0u);
}

TEST(Layout, EverySlotGoesBackToItsFirstByteAndLength) {
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    ASSERT_EQ(SlotOf(SlotFirstByte(slot), SlotLength(slot)), slot);
  }
  EXPECT_EQ(SlotFirstByte(kIndexEntryCount - 1), 255);
  EXPECT_EQ(SlotLength(kIndexEntryCount - 1), 41u);
  EXPECT_EQ(IndexEntryFileOffset(kIndexEntryCount), kBucketsOffset);
}

}  // namespace
}  // namespace lexiprobe
