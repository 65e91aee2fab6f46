#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace lexiprobe::text {

// Reads lines of any ending (LF, CR LF, lone CR) from a stream, without the
// ending. A line longer than `maxLength` bytes is an error, so a binary file
// or a device fed in by mistake can take neither all memory nor all time
// (/dev/zero has no line end); 0 means no limit.
class LineReader {
 public:
  LineReader(std::istream& in, std::size_t maxLength = 0) : in_(in), maxLength_(maxLength) {}

  // False at the end of input. Sets `tooLong` when the line passes the
  // limit: `line` then holds only its first maxLength bytes (enough to tell
  // what the file is) and the rest of it is skipped, up to kMaxSkipped
  // bytes: past those the reader stops there (the caller gives up on such
  // input; a device may have no line end at all).
  static constexpr std::size_t kMaxSkipped = 1u << 20;
  bool Next(std::string& line, bool& tooLong);
  std::size_t lineNumber() const { return lineNumber_; }

 private:
  std::istream& in_;
  std::size_t maxLength_;
  std::size_t lineNumber_ = 0;
};

}  // namespace lexiprobe::text
