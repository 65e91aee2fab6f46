#pragma once

#include <cstdint>
#include <cstring>

namespace lexiprobe {

// The first `prefixBytes` (at most 8) bytes at `at` as a big-endian number,
// the bytes after them zero, so that numeric order is byte order over the
// prefix. `available` bytes may be read from `at`: with 8 or more, one load.
inline std::uint64_t PrefixKey(const unsigned char* at, std::uint32_t available, std::uint32_t prefixBytes) {
  std::uint64_t key;
  if (available >= 8) {
    std::memcpy(&key, at, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    key = __builtin_bswap64(key);
#endif
  } else {
    key = 0;
    for (std::uint32_t i = 0; i < prefixBytes; ++i) key |= std::uint64_t{at[i]} << (56 - 8 * i);
  }
  return prefixBytes >= 8 ? key : key & ~(~std::uint64_t{0} >> (8 * prefixBytes));
}

}  // namespace lexiprobe
