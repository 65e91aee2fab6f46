#pragma once

#include <cstdint>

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

// The first byte and the word length of a slot's words.
constexpr unsigned char SlotFirstByte(std::uint32_t slot) { return static_cast<unsigned char>(slot / kIndexColumns); }
constexpr std::uint32_t SlotLength(std::uint32_t slot) { return slot % kIndexColumns + 1; }

// File offset of a slot's index entry.
constexpr std::uint32_t IndexEntryFileOffset(std::uint32_t slot) { return kHeaderSize + kIndexEntrySize * slot; }

// Bytes of a bucket of `wordCount` tails for words of `length` bytes.
constexpr std::uint32_t BucketSize(std::uint32_t wordCount, std::uint32_t length) {
  return wordCount * (length - 1);
}

}  // namespace lexiprobe
