#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lexiprobe::hunspell {

// UTF-8 to code points. Overlong forms, surrogates and values past U+10FFFF
// do not decode; then the result is false and badOffset (when given) is the
// first byte that does not.
bool DecodeUtf8(std::string_view bytes, std::u32string& out, std::size_t* badOffset = nullptr);

void AppendUtf8(char32_t codePoint, std::string& out);
std::string ToUtf8(std::u32string_view text);

}  // namespace lexiprobe::hunspell
