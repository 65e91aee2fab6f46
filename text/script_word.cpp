/*
 * Turns a word into Windows-1252 bytes by way of code points, composing UTF-8 first and looking
 * single-byte text up in its table. The first character without a byte ends the work, and `bytes`
 * is then left as it was.
 */
#include "text/script_word.h"

#include "text/code_tables.h"
#include "text/compose.h"

namespace lexiprobe::text {

namespace {

constexpr std::size_t kMaxComposed = 1024;

bool IsAscii(std::string_view word) {
  for (char c : word) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// One character's byte, or -1.
int ScriptByte(char32_t c) { return c == 0x2019 ? '\'' : UnicodeToCp1252(c); }

}  // namespace

ScriptWordStatus ScriptBytesOf(std::string_view word, Encoding encoding, std::string& scratch,
                               std::string_view& bytes) {
  if (IsAscii(word)) {
    bytes = word;
    return ScriptWordStatus::kOk;
  }
  scratch.clear();
  if (encoding == Encoding::kUtf8) {
    char32_t composed[kMaxComposed];
    const std::size_t n = ComposeUtf8(word, composed, kMaxComposed);
    // An empty word counts as ASCII and has already returned above, so 0 here does not come from
    // empty input.
    if (n == 0) return ScriptWordStatus::kTooLong;
    for (std::size_t i = 0; i < n; ++i) {
      const int byte = ScriptByte(composed[i]);
      if (byte < 0) return ScriptWordStatus::kNotCp1252;
      scratch.push_back(static_cast<char>(byte));
    }
  } else {
    // No single-byte set has combining marks: nothing to compose.
    const char32_t* table = SingleByteTable(encoding);
    for (char c : word) {
      const int byte = ScriptByte(table[static_cast<unsigned char>(c)]);
      if (byte < 0) return ScriptWordStatus::kNotCp1252;
      scratch.push_back(static_cast<char>(byte));
    }
  }
  // The view holds only until scratch is changed or destroyed.
  bytes = scratch;
  return ScriptWordStatus::kOk;
}

}  // namespace lexiprobe::text
