#pragma once

#include <cstdint>
#include <cstring>

namespace lexiprobe {

// A dictionary file: a 136-byte header, an index of 256 rows (first byte) by
// 41 columns (word length 1 to 41) of 6-byte entries, then the buckets. Each
// bucket holds the tails (the word without its first byte) of one slot's
// words, end to end, in ascending unsigned byte order.
constexpr std::uint32_t kHeaderSize = 136;
constexpr std::uint32_t kHeaderSizeFieldOffset = 128;
constexpr std::uint32_t kMaxWordLengthFieldOffset = 130;
constexpr std::uint32_t kMaxBucketSizeFieldOffset = 132;
constexpr std::uint16_t kRequiredHeaderSize = 136;
constexpr std::uint16_t kRequiredMaxWordLength = 40;

constexpr std::uint32_t kIndexRows = 256;
constexpr std::uint32_t kIndexColumns = 41;
constexpr std::uint32_t kIndexEntryCount = kIndexRows * kIndexColumns;  // 10,496
constexpr std::uint32_t kIndexEntrySize = 6;
constexpr std::uint32_t kIndexTableSize = kIndexEntryCount * kIndexEntrySize;  // 62,976
constexpr std::uint32_t kBucketsOffset = kHeaderSize + kIndexTableSize;        // 63,112

constexpr std::uint32_t kMinLookupLength = 2;
constexpr std::uint32_t kMaxLookupLength = 40;
constexpr std::uint32_t kMaxWordsPerSlot = 65535;
constexpr std::uint32_t kMaxBucketBytes = kMaxWordsPerSlot * (kMaxLookupLength - 1);  // 2,555,865

// The read buffer holds this much beyond the largest bucket the header names.
constexpr std::uint32_t kReadBufferSlack = 32;
// Above this, maxBucketSize + slack no longer fits in 32 bits.
constexpr std::uint32_t kMaxHeaderBucketSize = 0xFFFFFFFFu - kReadBufferSlack;

// Slot of a word of `length` bytes beginning with `firstByte`.
constexpr std::uint32_t SlotOf(unsigned char firstByte, std::uint32_t length) {
  return kIndexColumns * firstByte + (length - 1);
}

// File offset of a slot's index entry.
constexpr std::uint32_t IndexEntryFileOffset(std::uint32_t slot) { return kHeaderSize + kIndexEntrySize * slot; }

// Bytes of a bucket of `wordCount` tails for words of `length` bytes.
constexpr std::uint32_t BucketSize(std::uint32_t wordCount, std::uint32_t length) {
  return wordCount * (length - 1);
}

// One index entry as it is used, in native order.
struct IndexEntry {
  std::uint32_t bucketOffset;
  std::uint16_t wordCount;
};

// The in-memory index keeps the file's 6-byte packing in native byte order:
// slot s lies 6 * s bytes from the start. Entries are unaligned, so they are
// moved with memcpy.
inline IndexEntry LoadIndexEntry(const unsigned char* table, std::uint32_t slot) {
  const unsigned char* at = table + kIndexEntrySize * slot;
  IndexEntry entry;
  std::memcpy(&entry.bucketOffset, at, 4);
  std::memcpy(&entry.wordCount, at + 4, 2);
  return entry;
}

inline void StoreIndexEntry(unsigned char* table, std::uint32_t slot, IndexEntry entry) {
  unsigned char* at = table + kIndexEntrySize * slot;
  std::memcpy(at, &entry.bucketOffset, 4);
  std::memcpy(at + 4, &entry.wordCount, 2);
}

}  // namespace lexiprobe
