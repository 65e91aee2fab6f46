#pragma once

namespace lexiprobe::cli {

// Letters of the scripts people write words in, by Unicode block ranges:
// enough to find word boundaries without a Unicode database.
bool IsLetter(char32_t c);
// Combining marks: part of the word they follow.
bool IsCombiningMark(char32_t c);

}  // namespace lexiprobe::cli
