#pragma once

#include <cstdint>

namespace lexiprobe::text {

// A byte that stands for no character in its set.
constexpr char32_t kNoChar = 0xFFFFFFFFu;

// Windows-1252 byte to Unicode; the five unassigned bytes give kNoChar.
extern const char32_t kCp1252ToUnicode[256];

// Mac Roman byte to Unicode, in the later form (0xDB is the euro sign).
extern const char32_t kMacRomanToUnicode[256];

// ISO-8859-1 byte to Unicode: each byte is the code point of its value.
extern const char32_t kLatin1ToUnicode[256];

// The table of a single-byte encoding (cp1252, macroman, latin1); nullptr
// for UTF-8.
enum class Encoding;
const char32_t* SingleByteTable(Encoding encoding);

// Unicode to Windows-1252; -1 when the set has no such character.
int UnicodeToCp1252(char32_t codePoint);

}  // namespace lexiprobe::text
