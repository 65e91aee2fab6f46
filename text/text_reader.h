#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "text/byte_source.h"

namespace lexiprobe::text {

// A line of text, or a piece of one: a line longer than the reader holds
// comes in pieces, each cut after a space where there is one.
struct LinePiece {
  std::string_view bytes;  // without the line end; valid until the next Next()
  bool startsLine = true;
  bool endsLine = true;    // a line end, or the end of input, follows
  std::size_t lineNumber = 0;
};

// Which bytes end a line.
enum class LineEnds {
  kAny,       // LF, CR LF or a lone CR: texts and lists from any system
  kLineFeed,  // LF or CR LF; a lone CR is a character of the line, as a pipe client means it
};

// Reads lines a block at a time, holding at most `maxPiece` bytes of a line
// however long it is, so memory stays bounded whatever comes in.
class TextReader {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;
  static constexpr std::size_t kMaxPiece = 1024 * 1024;

  explicit TextReader(ByteSource& source, std::size_t maxPiece = kMaxPiece, LineEnds ends = LineEnds::kAny);

  // False at the end of input.
  bool Next(LinePiece& piece);

 private:
  // Reads what the source gives after the bytes held; false at its end.
  bool Fill();
  std::size_t CutPoint() const;

  ByteSource& source_;
  std::size_t maxPiece_;
  LineEnds ends_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;    // first byte not yet handed out
  std::size_t scanned_ = 0;  // bytes from begin_ known to hold no line end
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool midLine_ = false;  // the last piece did not end its line
  std::size_t lineNumber_ = 0;
};

}  // namespace lexiprobe::text
