#pragma once

#include <string>
#include <string_view>

namespace lexiprobe::hunspell {

// A .dic line cut the way hunspell cuts it: morphological fields begin at
// the blanks before the first "xx:" field or at a tab (both dropped); the
// flags follow the first '/' not written "\/" (which stands for a slash of
// the word). A line starting with '/' is hunspell's odd case: the word "/".
struct DicLine {
  std::string word;  // bytes in the .aff's SET encoding
  std::string flags; // raw flag field, empty when there is none
};

void SplitDicLine(std::string_view line, DicLine& out);

// A first line of digits (after an optional UTF-8 byte order mark), perhaps
// followed by blanks and a comment: the word count hunspell requires.
bool IsCountLine(std::string_view line);

}  // namespace lexiprobe::hunspell
