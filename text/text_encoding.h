#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::text {

// The character sets that word lists and texts may come in.
enum class Encoding { kUtf8, kCp1252, kMacRoman, kLatin1 };

// Accepts utf-8/utf8, cp1252/windows-1252, macroman/mac-roman,
// latin1/iso-8859-1, any case.
std::optional<Encoding> ParseEncoding(std::string_view name);
const char* EncodingName(Encoding encoding);

// The encoding to read a line (or a piece of one) in: `requested`, but a
// line that is not valid UTF-8 where UTF-8 is asked for is Windows-1252, the
// 8-bit text clients that take this for an older ispell send.
Encoding EncodingOfLine(std::string_view bytes, Encoding requested);

// How many characters `bytes` hold in `encoding` (valid in it).
std::size_t CharacterCount(std::string_view bytes, Encoding encoding);

// Turns bytes in `encoding` into code points. Only UTF-8 can fail; then
// `badOffset` is the first byte that does not decode.
bool DecodeText(std::string_view bytes, Encoding encoding, std::vector<char32_t>& out, std::size_t& badOffset);

// For bytes that are not UTF-8, the --encoding name they most likely are:
// Mac Roman puts its letters in 0x80-0x9F, Windows-1252 only punctuation,
// ISO-8859-1 nothing (its controls there never stand in text).
const char* LikelyEncoding(std::string_view bytes);

// The Windows-1252 bytes a script would pass for these characters, with the
// typographic apostrophe U+2019 as a plain '. Empty when a character has no
// Windows-1252 form.
std::optional<std::string> ToScriptBytes(const char32_t* begin, const char32_t* end);

// Characters in `encoding`; one the set lacks comes out as '?'.
std::string EncodeText(const char32_t* begin, const char32_t* end, Encoding encoding);

// Windows-1252 bytes back to UTF-8; unassigned bytes come out as U+FFFD.
std::string Cp1252ToUtf8(std::string_view bytes);

}  // namespace lexiprobe::text
