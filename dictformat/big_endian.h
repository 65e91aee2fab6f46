#pragma once

#include <cstdint>

namespace lexiprobe {

// Dictionary integers are big-endian and unsigned. They are read from bytes,
// never by overlaying a struct, so alignment and host order do not matter.
inline std::uint32_t ReadBigEndian(const unsigned char* bytes, int width) {
  std::uint32_t value = 0;
  for (int i = 0; i < width; ++i) value = (value << 8) | bytes[i];
  return value;
}

inline std::uint16_t ReadBigEndian16(const unsigned char* bytes) {
  return static_cast<std::uint16_t>(ReadBigEndian(bytes, 2));
}

inline std::uint32_t ReadBigEndian32(const unsigned char* bytes) { return ReadBigEndian(bytes, 4); }

inline void WriteBigEndian(unsigned char* bytes, std::uint32_t value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    bytes[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

}  // namespace lexiprobe
