#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexiprobe::hunspell {

// The SET encodings hunspell reads (and the other Windows code pages).
// Without SET hunspell reads ISO8859-1. A dictionary's words that have no
// Windows-1252 form are counted by the build, the others stored.
enum class Charset {
  kUtf8,
  kIso8859_1,
  kIso8859_15,
  kWindows1252,
  kIso8859_2,
  kIso8859_3,
  kIso8859_4,
  kIso8859_5,
  kIso8859_6,
  kIso8859_7,
  kIso8859_8,
  kIso8859_9,
  kIso8859_10,
  kIso8859_13,
  kIso8859_14,
  kIso8859_16,
  kKoi8R,
  kKoi8U,
  kWindows1250,
  kWindows1251,
  kWindows1253,
  kWindows1254,
  kWindows1255,
  kWindows1256,
  kWindows1257,
  kWindows1258,
  kTis620,
};

// Hunspell's names (UTF-8, ISO8859-2, KOI8-R, microsoft-cp1251, ...) and
// the usual spellings of them, in any case, with or without dashes.
std::optional<Charset> CharsetNamed(std::string_view name);
const char* CharsetName(Charset charset);

// Bytes in `charset` to code points; false at the first byte that is not a
// character of the set (badOffset, when given).
bool DecodeCharset(Charset charset, std::string_view bytes, std::u32string& out, std::size_t* badOffset = nullptr);

}  // namespace lexiprobe::hunspell
