/*
 * Names, guesses and converts between the four encodings, with code points as the middle form.
 * Single-byte sets decode by indexing a table with the byte, and encode through UnicodeToCp1252 or
 * a search of that table; UTF-8 has helpers of its own. Nothing is kept between calls. A character
 * without a form ends ToScriptBytes, but becomes a substitute in EncodeText and Cp1252ToUtf8.
 */
#include "text/text_encoding.h"

#include <cctype>

#include "text/code_tables.h"
#include "text/utf8.h"

namespace lexiprobe::text {

namespace {

// Drops hyphens and underscores and lowers case, so "ISO-8859-1" and "iso8859_1" both become
// "iso88591".
std::string Folded(std::string_view name) {
  std::string folded;
  for (char c : name) {
    if (c == '-' || c == '_') continue;
    // The inner cast is needed because tolower is undefined for negative values other than EOF,
    // which a signed char can hold.
    folded.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return folded;
}

}  // namespace

std::optional<Encoding> ParseEncoding(std::string_view name) {
  const std::string folded = Folded(name);
  if (folded == "utf8") return Encoding::kUtf8;
  if (folded == "cp1252" || folded == "windows1252") return Encoding::kCp1252;
  if (folded == "macroman" || folded == "macintosh") return Encoding::kMacRoman;
  if (folded == "latin1" || folded == "iso88591" || folded == "l1") return Encoding::kLatin1;
  return std::nullopt;
}

const char* EncodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8: return "utf-8";
    case Encoding::kCp1252: return "cp1252";
    case Encoding::kMacRoman: return "macroman";
    case Encoding::kLatin1: return "latin1";
  }
  return "?";
}

Encoding EncodingOfLine(std::string_view bytes, Encoding requested) {
  std::size_t bad = 0;
  if (requested == Encoding::kUtf8 && !IsValidUtf8(bytes, bad)) return Encoding::kCp1252;
  return requested;
}

std::size_t CharacterCount(std::string_view bytes, Encoding encoding) {
  if (encoding != Encoding::kUtf8) return bytes.size();
  std::size_t count = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): C3 A9 adds 1, for the C3.
  for (char c : bytes) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool DecodeText(std::string_view bytes, Encoding encoding, std::vector<char32_t>& out, std::size_t& badOffset) {
  if (encoding == Encoding::kUtf8) return DecodeUtf8(bytes, out, badOffset);
  out.clear();
  const char32_t* table = SingleByteTable(encoding);
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(table[static_cast<unsigned char>(c)]);
  return true;
}

const char* LikelyEncoding(std::string_view bytes) {
  std::size_t c1 = 0, high = 0, punctuation = 0;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 && byte < 0xA0) {
      ++c1;
      // Windows-1252's quotes, dashes, ellipsis and euro sign.
      if ((byte >= 0x91 && byte <= 0x97) || byte == 0x80 || byte == 0x85) ++punctuation;
    } else if (byte >= 0xA0) {
      ++high;
    }
  }
  if (c1 == 0) return "latin1";
  // For Mac Roman, bytes 0x80-0x9F must outnumber the higher ones and include one that is not
  // counted as punctuation. A lone 0x8E gives macroman; 0x93 and 0x94 make c1 and punctuation both
  // 2, hence cp1252.
  return c1 > high && punctuation < c1 ? "macroman" : "cp1252";
}

// An empty range gives an empty string, which is distinct from nullopt.
std::optional<std::string> ToScriptBytes(const char32_t* begin, const char32_t* end) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(end - begin));
  for (const char32_t* at = begin; at != end; ++at) {
    const int byte = *at == 0x2019 ? '\'' : UnicodeToCp1252(*at);
    if (byte < 0) return std::nullopt;
    bytes.push_back(static_cast<char>(byte));
  }
  return bytes;
}

std::string EncodeText(const char32_t* begin, const char32_t* end, Encoding encoding) {
  std::string text;
  for (const char32_t* at = begin; at != end; ++at) {
    if (encoding == Encoding::kUtf8) {
      AppendUtf8(*at, text);
      continue;
    }
    int byte = -1;
    if (encoding == Encoding::kCp1252) {
      byte = UnicodeToCp1252(*at);
    } else if (*at < 0x80) {
      byte = static_cast<int>(*at);
    } else {
      // The encoding's own table, searched: 128 entries.
      const char32_t* table = SingleByteTable(encoding);
      // Stops at the first match, as byte is then no longer negative; with none it stays -1 and
      // becomes '?'.
      for (int b = 0x80; b < 0x100 && byte < 0; ++b) {
        if (table[b] == *at) byte = b;
      }
    }
    text.push_back(byte < 0 ? '?' : static_cast<char>(byte));
  }
  return text;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    const char32_t codePoint = kCp1252ToUnicode[static_cast<unsigned char>(c)];
    AppendUtf8(codePoint == kNoChar ? 0xFFFD : codePoint, text);
  }
  return text;
}

}  // namespace lexiprobe::text
