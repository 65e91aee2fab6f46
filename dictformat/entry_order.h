#pragma once

#include <cstdint>

namespace lexiprobe {

// The order of a bucket's tails: unsigned bytes, first byte first, no
// locale. How an entry stands to the word's tail, as the lookup asks it:
enum : std::uint16_t {
  kEntryBelow = 1,  // the entry sorts below the tail: a scan goes on
  kEntryAbove = 2,  // the entry sorts above it: the word is not there
  kEntryEqual = 3,  // equal over the tail's length (always, for length 0)
};

// Reads exactly `tailLength` bytes of each, fewer when a difference comes
// first; neither needs a terminator.
inline std::uint16_t CompareTail(const unsigned char* wordTail, const unsigned char* entry, std::uint32_t tailLength) {
  for (std::uint32_t i = 0; i < tailLength; ++i) {
    if (wordTail[i] != entry[i]) return wordTail[i] > entry[i] ? kEntryBelow : kEntryAbove;
  }
  return kEntryEqual;
}

// Whether tail `a` sorts strictly below tail `b`, both `length` bytes.
inline bool TailSortsBelow(const unsigned char* a, const unsigned char* b, std::uint32_t length) {
  return CompareTail(b, a, length) == kEntryBelow;
}
inline bool TailSortsBelow(const char* a, const char* b, std::uint32_t length) {
  return TailSortsBelow(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b), length);
}

// The index of the first of `count` tails of `tailLength` bytes, end to end,
// that sorts below the one before it; `count` when they are non-decreasing
// (equal neighbours allowed). One pass.
std::uint32_t FirstTailOutOfOrder(const unsigned char* bucket, std::uint32_t count, std::uint32_t tailLength);

}  // namespace lexiprobe
