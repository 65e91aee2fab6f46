/*
 * Takes bytes straight from the stream's buffer, one at a time, and counts a line as soon as its
 * first byte arrives.
 */
#include "text/line_reader.h"

namespace lexiprobe::text {

bool LineReader::Next(std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buffer = in_.rdbuf();
  int c = buffer->sbumpc();
  if (c == std::char_traits<char>::eof()) return false;
  ++lineNumber_;
  std::size_t skipped = 0;
  for (; c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
    if (c == '\n') break;
    if (c == '\r') {
      if (buffer->sgetc() == '\n') buffer->sbumpc();
      break;
    }
    if (tooLong) {
      // Input with no line end at all (/dev/zero) is not read for ever.
      if (++skipped > kMaxSkipped) break;
      continue;
    }
    // A line of exactly maxLength_ bytes still passes; the flag is set only when one more byte
    // arrives.
    if (maxLength_ != 0 && line.size() >= maxLength_) {
      tooLong = true;
      continue;
    }
    line.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace lexiprobe::text
