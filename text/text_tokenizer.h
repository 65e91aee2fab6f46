#pragma once

#include <cstddef>
#include <string_view>

#include "text/text_encoding.h"

namespace lexiprobe::text {

// A word found in a piece of a line.
struct TextWord {
  std::size_t byteOffset;  // from the start of the piece, in its bytes
  std::size_t charOffset;  // from the start of the piece, in characters
  std::string_view text;   // the word's bytes as they stand
  bool ascii;              // no byte of 0x80 or above
};

class WordSink {
 public:
  virtual ~WordSink() = default;
  virtual void Word(const TextWord& word) = 0;
};

// The longest word handed out whole: a longer run of letters (no word, and
// misspelled whatever it holds) comes in parts of this many bytes or fewer.
constexpr std::size_t kMaxTextWordBytes = 1024;

// Words are runs of letters and digits, with the combining marks that follow
// them and apostrophes (straight or typographic) that stand between a letter
// or digit and a letter; a run of digits alone is a number, not a word. A
// TeX command's name (\section) is no word; its arguments are. What
// is not text is skipped whole, up to the next space, as hunspell does:
// URLs (scheme://..., www.), e-mail addresses (a @ between word characters)
// and file paths (/..., ~/..., ./..., ../..., C:\..., \\server\..., \dir\...).
// `piece` must be valid in `encoding`. The words go to `sink` in order;
// nothing is allocated.
void FindWords(std::string_view piece, Encoding encoding, WordSink& sink);

}  // namespace lexiprobe::text
