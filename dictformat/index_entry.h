#pragma once

#include <cstdint>
#include <cstring>

#include "dictformat/big_endian.h"
#include "dictformat/layout.h"

namespace lexiprobe {

// One index entry as it is used, in native order.
struct IndexEntry {
  std::uint32_t bucketOffset;
  std::uint16_t wordCount;
};

// An entry as the file holds it: a big-endian u32 offset, then a big-endian
// u16 count.
inline IndexEntry DecodeIndexEntry(const unsigned char* fileBytes) {
  return IndexEntry{ReadBigEndian32(fileBytes), ReadBigEndian16(fileBytes + 4)};
}

inline void EncodeIndexEntry(unsigned char* fileBytes, IndexEntry entry) {
  WriteBigEndian(fileBytes, entry.bucketOffset, 4);
  WriteBigEndian(fileBytes + 4, entry.wordCount, 2);
}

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

// Turns a whole index as read from the file (kIndexTableSize bytes) into
// native order in place, keeping the 6-byte packing; unreachable entries too.
void IndexToNativeOrder(unsigned char* table);

}  // namespace lexiprobe
