#pragma once

#include <cstdint>

#include "dictformat/layout.h"

namespace lexiprobe {

// Which buckets are known to hold their tails in non-decreasing order, one
// bit per slot, kept in the in-memory index: no lookup ever reads a row's
// length-1 entry, so its six bytes hold the marks of the row's slots, bit T
// for the slot of tail length T (1 to 39). Rows no lookup can reach (a first
// byte normalisation never yields) carry no marks and keep their entries as
// the file has them.

// Clears the marks of every row a lookup can reach; after the index is read.
void ClearSortedMarks(unsigned char* indexTable);

inline unsigned char* SortedMarksOf(unsigned char* indexTable, unsigned char firstByte) {
  return indexTable + kIndexEntrySize * SlotOf(firstByte, 1);
}

inline bool KnownSorted(unsigned char* indexTable, unsigned char firstByte, std::uint8_t tailLength) {
  return (SortedMarksOf(indexTable, firstByte)[tailLength >> 3] >> (tailLength & 7)) & 1;
}

inline void MarkSorted(unsigned char* indexTable, unsigned char firstByte, std::uint8_t tailLength) {
  SortedMarksOf(indexTable, firstByte)[tailLength >> 3] |= static_cast<unsigned char>(1u << (tailLength & 7));
}

}  // namespace lexiprobe
