#pragma once

#include <cstdint>

namespace lexiprobe {

// A 16-byte GUID in its usual in-memory layout: a 32-bit and two 16-bit
// fields in host byte order, then eight bytes.
struct Identifier {
  std::uint32_t data1;
  std::uint16_t data2;
  std::uint16_t data3;
  std::uint8_t data4[8];
};

static_assert(sizeof(Identifier) == 16, "an identifier is 16 bytes");

}  // namespace lexiprobe
