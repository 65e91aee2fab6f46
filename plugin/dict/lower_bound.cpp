#include "plugin/dict/lower_bound.h"

#include "dictformat/entry_order.h"
#include "plugin/dict/prefix_key.h"

namespace lexiprobe {

std::uint32_t LowerBound(const unsigned char* bucket, std::uint32_t count, const unsigned char* tail,
                         std::uint8_t tailLength) {
  if (count == 0) return 0;
  const std::uint32_t bucketSize = count * tailLength;
  const std::uint32_t prefixBytes = tailLength < 8 ? tailLength : 8;
  const std::uint64_t tailKey = PrefixKey(tail, tailLength, prefixBytes);
  // 1 when the entry at byte `at` sorts below the tail: its first eight
  // bytes decide unless they are equal (rare, and only then a branch).
  auto below = [&](std::uint32_t at) -> std::uint32_t {
    const std::uint64_t key = PrefixKey(bucket + at, bucketSize - at, prefixBytes);
    std::uint32_t less = key < tailKey;
    if (key == tailKey && tailLength > 8) less = CompareTail(tail + 8, bucket + at + 8, tailLength - 8u) == kEntryBelow;
    return less;
  };
  // The answer lies in [first, first + left]. Each step halves `left` and
  // moves `first` by a mask rather than a branch on the outcome, which no
  // predictor could guess; the entry's byte offset is kept beside its index.
  std::uint32_t first = 0;
  std::uint32_t firstAt = 0;
  std::uint32_t left = count;
  while (left > 1) {
    const std::uint32_t half = left / 2;
    const std::uint32_t halfAt = half * tailLength;
    const std::uint32_t take = 0u - below(firstAt + halfAt);
    first += half & take;
    firstAt += halfAt & take;
    left -= half;
  }
  return first + below(firstAt);
}

}  // namespace lexiprobe
