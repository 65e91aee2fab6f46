/*
 * Checks a bucket's order by comparing each tail with the one before; fewer than two tails are in
 * order.
 */
#include "dictformat/entry_order.h"

namespace lexiprobe {

std::uint32_t FirstTailOutOfOrder(const unsigned char* bucket, std::uint32_t count, std::uint32_t tailLength) {
  for (std::uint32_t i = 1; i < count; ++i) {
    const unsigned char* tail = bucket + i * tailLength;
    if (TailSortsBelow(tail, tail - tailLength, tailLength)) return i;
  }
  return count;
}

}  // namespace lexiprobe
