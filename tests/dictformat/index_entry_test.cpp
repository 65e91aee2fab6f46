/*
 * Checks index entries of a 32-bit bucket offset and a 16-bit word count in six bytes: first
 * single entries in file order, then the full table. The table is encoded big-endian, turned to
 * native order in place, and from there on read and written with LoadIndexEntry and
 * StoreIndexEntry.
 */
#include "dictformat/index_entry.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexiprobe {
namespace {

TEST(IndexEntry, FileBytesAreABigEndianOffsetThenCount) {
  const unsigned char bytes[] = {0x00, 0x00, 0xF6, 0x88, 0x00, 0x02};
  const IndexEntry entry = DecodeIndexEntry(bytes);
  EXPECT_EQ(entry.bucketOffset, 63112u);
  EXPECT_EQ(entry.wordCount, 2);
  unsigned char written[6] = {};
  EncodeIndexEntry(written, IndexEntry{0xA1B2C3D4u, 0xE5F6});
  EXPECT_EQ(std::vector<unsigned char>(written, written + 6),
            (std::vector<unsigned char>{0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}));
}

TEST(IndexEntry, TheWholeIndexTurnsIntoNativeOrderInItsPacking) {
  std::vector<unsigned char> table(kIndexTableSize);
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    // Each slot gets its own values, with the offset's top byte varying too, so that a swapped or
    // shifted entry shows: slot 8 gets offset 0x01000008 and count 0xFFF7.
    EncodeIndexEntry(&table[kIndexEntrySize * slot], IndexEntry{0x01000000u * (slot % 7) + slot, static_cast<std::uint16_t>(~slot)});
  }
  IndexToNativeOrder(table.data());
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const IndexEntry entry = LoadIndexEntry(table.data(), slot);
    ASSERT_EQ(entry.bucketOffset, 0x01000000u * (slot % 7) + slot) << slot;
    ASSERT_EQ(entry.wordCount, static_cast<std::uint16_t>(~slot)) << slot;
  }
  StoreIndexEntry(table.data(), 5, IndexEntry{7, 8});
  EXPECT_EQ(LoadIndexEntry(table.data(), 5).bucketOffset, 7u);
  EXPECT_EQ(LoadIndexEntry(table.data(), 4).wordCount, static_cast<std::uint16_t>(~4u)) << "neighbours untouched";
  EXPECT_EQ(LoadIndexEntry(table.data(), 6).bucketOffset, 0x01000000u * 6 + 6);
}

}  // namespace
}  // namespace lexiprobe
