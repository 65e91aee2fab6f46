#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::cli {

// Decodes UTF-8 into code points. Overlong forms, surrogates, values above
// U+10FFFF and cut-off sequences are refused: false, with `badOffset` at the
// first byte that does not decode.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out, std::size_t& badOffset);

void AppendUtf8(char32_t codePoint, std::string& out);

}  // namespace lexiprobe::cli
