/*
 * Converts script words to their stored form and stored bytes back to text, going through
 * NormaliseWord and WinToMacMap in both directions.
 */
#include "dictfile/stored_bytes.h"

#include <cstring>

#include "dictformat/char_maps.h"
#include "dictformat/normalise.h"
#include "text/code_tables.h"
#include "text/utf8.h"

namespace lexiprobe::dictfile {

std::string NormaliseScriptWord(std::string_view cp1252Word) {
  unsigned char buffer[256] = {};
  // Stopping at 255 leaves the last zero of the buffer as the terminator NormaliseWord needs, and
  // keeps the length within its 8-bit result.
  const std::size_t length = cp1252Word.size() < 255 ? cp1252Word.size() : 255;
  std::memcpy(buffer, cp1252Word.data(), length);
  const std::uint8_t normalised = NormaliseWord(buffer);
  return std::string(reinterpret_cast<const char*>(buffer), normalised);
}

const std::array<bool, 256>& YieldableBytes() {
  static const std::array<bool, 256> yieldable = [] {
    std::array<bool, 256> table{};
    for (int byte = 1; byte < 256; ++byte) {
      unsigned char word[2] = {static_cast<unsigned char>(byte), 0};
      NormaliseWord(word);
      table[word[0]] = true;
    }
    return table;
  }();
  return yieldable;
}

char32_t StoredByteToUnicode(unsigned char byte) {
  if (byte < 0x80) return byte;
  // Searches WinToMacMap backwards. It is a permutation, so one Windows byte matches; if that byte
  // has no character, the Mac Roman reading below is used.
  for (int windows = 0x80; windows < 0x100; ++windows) {
    if (WinToMacMap[windows - 0x80] == byte) {
      const char32_t codePoint = text::kCp1252ToUnicode[windows];
      if (codePoint != text::kNoChar) return codePoint;
      break;
    }
  }
  return text::kMacRomanToUnicode[byte];
}

std::string StoredWordToUtf8(std::string_view stored) {
  std::string text;
  for (char c : stored) text::AppendUtf8(StoredByteToUnicode(static_cast<unsigned char>(c)), text);
  return text;
}

}  // namespace lexiprobe::dictfile
