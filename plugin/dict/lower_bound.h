#pragma once

#include <cstdint>

namespace lexiprobe {

// In a bucket of `count` tails of `tailLength` bytes in non-decreasing order,
// the index of the first tail that does not sort below `tail` (`count` when
// every one does): where the in-order scan of the same bucket stops. Only the
// bucket's count * tailLength bytes are read.
std::uint32_t LowerBound(const unsigned char* bucket, std::uint32_t count, const unsigned char* tail,
                         std::uint8_t tailLength);

}  // namespace lexiprobe
