#include "plugin/dict/char_maps.h"
#include "plugin/script/script_object.h"

namespace lexiprobe {

// Two passes over the NUL-terminated word: Windows-1252 to Mac Roman, then
// Mac Roman to lower case. Neither pass yields a zero byte, so the terminator
// stays put and the length is that of the input.
std::uint8_t ScriptObject::NormaliseWord(unsigned char* word) {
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
