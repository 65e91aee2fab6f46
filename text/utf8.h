#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::text {

// Decodes UTF-8 into code points. Overlong forms, surrogates, values above
// U+10FFFF and cut-off sequences are refused: false, with `badOffset` at the
// first byte that does not decode.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out, std::size_t& badOffset);

// Whether `text` is UTF-8 by the same rules, without decoding it: false
// with `badOffset` at the first byte that does not decode. Eight bytes at a
// time while they are ASCII.
bool IsValidUtf8(std::string_view text, std::size_t& badOffset);

// The code point at `at` of text already known to be valid UTF-8; moves
// `at` past it.
char32_t DecodeUtf8At(std::string_view text, std::size_t& at);

void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace lexiprobe::text
