/*
 * Maps in place, counting in the second pass; the 8-bit count limits words to 255 bytes.
 */
#include "dictformat/normalise.h"

namespace lexiprobe {

std::uint8_t NormaliseWord(unsigned char* word) {
  for (unsigned char* at = word; *at != 0; ++at) {
    if (*at >= 0x80) *at = WinToMacMap[*at - 0x80];
  }
  std::uint8_t length = 0;
  for (unsigned char* at = word; *at != 0; ++at) {
    *at = MacLowerMap[*at];
    ++length;
  }
  return length;
}

}  // namespace lexiprobe
