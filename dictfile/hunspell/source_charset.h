#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lexiprobe::hunspell {

// The SET encodings of the languages a Windows-1252 dictionary can hold.
// Without SET hunspell reads ISO8859-1.
enum class Charset { kUtf8, kIso8859_1, kIso8859_15, kWindows1252 };

// Hunspell's names (UTF-8, ISO8859-1, ISO8859-15) and the usual spellings
// of them and of windows-1252, in any case, with or without dashes.
std::optional<Charset> CharsetNamed(std::string_view name);
const char* CharsetName(Charset charset);

// Bytes in `charset` to code points; false at the first byte that is not a
// character of the set (badOffset, when given).
bool DecodeCharset(Charset charset, std::string_view bytes, std::u32string& out, std::size_t* badOffset = nullptr);

}  // namespace lexiprobe::hunspell
