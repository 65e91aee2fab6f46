#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "cli/line_reader.h"
#include "cli/text_encoding.h"

namespace lexiprobe::cli {

// Why a word of a list cannot go into a dictionary.
enum class SkipReason { kNone, kNotCp1252, kControlCharacter, kTooShort, kTooLong, kSlotFull };
constexpr int kSkipReasonCount = 6;
const char* SkipReasonText(SkipReason reason);

struct ListWord {
  std::string bytes;  // Windows-1252, as a script would pass the word
  std::string text;   // the word as it stood in the list, for messages
  SkipReason skip = SkipReason::kNone;
  std::size_t line = 0;
};

// Reads a word list one word per line: blank lines and surrounding spaces
// are passed over, a hunspell .dic count line (a first line of digits) and
// /FLAGS or tab-separated fields are cut off. Invalid UTF-8 and lines far
// too long for a word list are errors (InputError naming file and line):
// they mean the wrong encoding or not a word list at all.
class WordListReader {
 public:
  static constexpr std::size_t kMaxLineLength = 4096;

  WordListReader(std::istream& in, std::string name, Encoding encoding);
  bool Next(ListWord& word);

 private:
  LineReader lines_;
  std::string name_;
  Encoding encoding_;
  std::string line_;
  std::vector<char32_t> codePoints_;
};

}  // namespace lexiprobe::cli
