/*
 * Finds a Charset by the name a SET line may give, names it back, and decodes bytes of it to code
 * points. UTF-8, ISO8859-1, ISO8859-15 and Windows-1252 are handled by code here; the other sets
 * are looked up in kEightBitCharsets, which supplies their names, aliases and upper halves. A set
 * added there also needs its Charset value, by which TableOf finds the row.
 */
#include "dictfile/hunspell/source_charset.h"

#include "dictfile/hunspell/charset_tables.h"
#include "dictfile/hunspell/unicode_text.h"

namespace lexiprobe::hunspell {

namespace {

// Only ASCII letters are lowered, so the locale plays no part: "ISO8859-15" and "iso_8859-15" both
// become "iso885915".
std::string Folded(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c == '-' || c == '_' || c == ' ') continue;
    folded.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return folded;
}

// Windows-1252 bytes 0x80..0x9F; 0 where the byte is unassigned.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The eight bytes where ISO8859-15 differs from ISO8859-1.
char32_t Latin9(unsigned char byte) {
  switch (byte) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    // Other bytes are their own code points, as in ISO8859-1: 0xE9 gives U+00E9.
    default: return byte;
  }
}

// Null tells the caller that the set has no table and must be handled by its own branch.
const EightBitCharset* TableOf(Charset charset) {
  for (std::size_t i = 0; i < kEightBitCharsetCount; ++i) {
    if (kEightBitCharsets[i].charset == charset) return &kEightBitCharsets[i];
  }
  return nullptr;
}

}  // namespace

std::optional<Charset> CharsetNamed(std::string_view name) {
  const std::string folded = Folded(name);
  if (folded == "utf8") return Charset::kUtf8;
  if (folded == "iso88591" || folded == "latin1") return Charset::kIso8859_1;
  if (folded == "iso885915" || folded == "latin9") return Charset::kIso8859_15;
  if (folded == "windows1252" || folded == "cp1252" || folded == "microsoftcp1252") return Charset::kWindows1252;
  for (std::size_t i = 0; i < kEightBitCharsetCount; ++i) {
    const EightBitCharset& set = kEightBitCharsets[i];
    if (folded == Folded(set.name)) return set.charset;
    for (const char* alias : set.aliases) {
      // Unlike the name above, an alias is compared as it stands, so the table must hold it
      // already folded: lower case, without dashes, underscores or spaces. Null slots are passed
      // over.
      if (alias != nullptr && folded == alias) return set.charset;
    }
  }
  return std::nullopt;
}

const char* CharsetName(Charset charset) {
  switch (charset) {
    case Charset::kUtf8: return "UTF-8";
    case Charset::kIso8859_1: return "ISO8859-1";
    case Charset::kIso8859_15: return "ISO8859-15";
    case Charset::kWindows1252: return "windows-1252";
    default: break;
  }
  const EightBitCharset* table = TableOf(charset);
  return table ? table->name : "?";
}

// On failure `out` holds the characters before the bad byte, except for UTF-8, where it is left
// empty. badOffset is written only on failure.
bool DecodeCharset(Charset charset, std::string_view bytes, std::u32string& out, std::size_t* badOffset) {
  if (charset == Charset::kUtf8) return DecodeUtf8(bytes, out, badOffset);
  out.clear();
  out.reserve(bytes.size());
  const EightBitCharset* table = TableOf(charset);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    // This value stands for ISO8859-1, which has no branch below.
    char32_t c = byte;
    if (table != nullptr) {
      // The table covers the upper half only, so byte 0x80 is entry 0; lower bytes stay as they
      // are.
      if (byte >= 0x80) c = table->high[byte - 0x80];
      // Zero marks a byte without a character; a NUL byte also ends up here and is refused.
      if (c == 0) {
        if (badOffset) *badOffset = i;
        return false;
      }
    } else if (charset == Charset::kIso8859_15) {
      c = Latin9(byte);
    } else if (charset == Charset::kWindows1252 && byte >= 0x80 && byte < 0xA0) {
      // Only 0x80 to 0x9F differ from ISO8859-1: 0x80 gives U+20AC, while 0x81 is unassigned and
      // fails.
      c = kWindows1252High[byte - 0x80];
      if (c == 0) {
        if (badOffset) *badOffset = i;
        return false;
      }
    }
    out.push_back(c);
  }
  return true;
}

}  // namespace lexiprobe::hunspell
