#pragma once

#include <cstdint>

#include "dictformat/char_maps.h"

namespace lexiprobe {

// Windows-1252 to lower-case Mac Roman, in place, up to the NUL terminator;
// returns the length. Two passes: the character set through WinToMacMap,
// then the case through MacLowerMap. Neither yields a zero byte, so the
// terminator stays put and the length is that of the input.
std::uint8_t NormaliseWord(unsigned char* word);

// One byte through both passes.
inline unsigned char NormaliseByte(unsigned char windowsByte) {
  return MacLowerMap[windowsByte >= 0x80 ? WinToMacMap[windowsByte - 0x80] : windowsByte];
}

// Whether normalisation yields `byte` from some nonzero byte: the 200 bytes
// a findable word, and so a reachable index row, can hold. The first pass
// is a permutation and lowering is idempotent, so these are exactly the
// nonzero bytes that lowering keeps.
inline bool Yieldable(unsigned char byte) { return byte != 0 && MacLowerMap[byte] == byte; }

}  // namespace lexiprobe
