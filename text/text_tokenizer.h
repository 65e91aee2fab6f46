#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "text/text_encoding.h"

namespace lexiprobe::cli {

// A word found in a line of text.
struct TextWord {
  std::size_t charOffset;  // in characters from the start of the line
  std::size_t byteOffset;  // in bytes of the line as it came
  std::string_view text;   // the word's bytes, as in the line
  std::vector<char32_t> codePoints;
};

// Words are runs of letters (with the combining marks that follow them)
// and apostrophes, straight or typographic, that stand between two letters.
// `line` must already decode in `encoding`; `codePoints` is that decoding.
void FindWords(std::string_view line, Encoding encoding, const std::vector<char32_t>& codePoints,
               std::vector<TextWord>& words);

}  // namespace lexiprobe::cli
