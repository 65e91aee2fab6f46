#pragma once

#include <cstddef>
#include <cstdint>

namespace lexiprobe::text {

// The Unicode classes in two stages, generated (text/char_class_table.cpp):
// kCharClassPage[kCharClassBlock[c >> 8]][c & 0xFF] is the CharClass of c.
constexpr std::size_t kCharClassBlocks = 0x110000 / 256;
extern const std::uint8_t kCharClassBlock[kCharClassBlocks];
extern const std::uint8_t kCharClassPage[][256];
extern const std::size_t kCharClassPages;

}  // namespace lexiprobe::text
