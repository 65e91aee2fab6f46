#pragma once

#include <cstddef>

#include "dictfile/hunspell/source_charset.h"

namespace lexiprobe::hunspell {

// An 8-bit SET encoding beyond ISO8859-1, ISO8859-15 and windows-1252:
// hunspell's name for it, other spellings (in small letters, without
// dashes), and the character of each byte from 0x80 (0: unassigned).
struct EightBitCharset {
  Charset charset;
  const char* name;
  const char* aliases[3];
  char32_t high[128];
};

extern const EightBitCharset kEightBitCharsets[];
extern const std::size_t kEightBitCharsetCount;

}  // namespace lexiprobe::hunspell
