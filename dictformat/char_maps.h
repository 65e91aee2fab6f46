#pragma once

namespace lexiprobe {

// Windows-1252 to Mac Roman for bytes 0x80 to 0xFF, indexed by byte - 0x80.
// A permutation of 0x80..0xFF: no entry is below 0x80, none is zero.
extern const unsigned char WinToMacMap[128];

// Mac Roman to its lower-case form; only 0x00 maps to 0x00.
extern const unsigned char MacLowerMap[256];

}  // namespace lexiprobe
