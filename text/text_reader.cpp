#include "text/text_reader.h"

#include <cstring>

namespace lexiprobe::text {

TextReader::TextReader(ByteSource& source, std::size_t maxPiece, LineEnds ends)
    : source_(source), maxPiece_(maxPiece < 16 ? 16 : maxPiece), ends_(ends), buffer_(maxPiece_ + kBlock) {}

bool TextReader::Fill() {
  if (atEnd_) return false;
  if (begin_ > 0) {  // keep the bytes held at the front
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  const std::size_t got = source_.Read(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    atEnd_ = true;
    return false;
  }
  end_ += got;
  return true;
}

std::size_t TextReader::CutPoint() const {
  // After the last space or tab in the second half of the piece; else where
  // no UTF-8 sequence is cut in two.
  const char* const base = buffer_.data() + begin_;
  for (std::size_t at = maxPiece_; at > maxPiece_ / 2; --at) {
    if (base[at - 1] == ' ' || base[at - 1] == '\t') return at;
  }
  std::size_t at = maxPiece_;
  for (int back = 0; back < 3 && (static_cast<unsigned char>(base[at]) & 0xC0) == 0x80; ++back) --at;
  return at;
}

bool TextReader::Next(LinePiece& piece) {
  for (;;) {
    const char* const base = buffer_.data() + begin_;
    const std::size_t held = end_ - begin_;
    const char* lf = static_cast<const char*>(std::memchr(base + scanned_, '\n', held - scanned_));
    const std::size_t lfAt = lf ? static_cast<std::size_t>(lf - base) : held;
    const char* cr = ends_ == LineEnds::kAny
                         ? static_cast<const char*>(std::memchr(base + scanned_, '\r', lfAt - scanned_))
                         : nullptr;
    const std::size_t endAt = cr ? static_cast<std::size_t>(cr - base) : lfAt;
    if (endAt < held && endAt <= maxPiece_) {
      // A CR at the end of what is held may be the first half of CR LF.
      if (base[endAt] == '\r' && endAt + 1 == held && !atEnd_) {
        scanned_ = endAt;
        Fill();
        continue;
      }
      std::size_t length = endAt;
      std::size_t after = endAt + 1;
      if (base[endAt] == '\r' && after < held && base[after] == '\n') ++after;
      // Only LF ends a line: the CR of a CR LF is not the line's.
      if (ends_ == LineEnds::kLineFeed && length > 0 && base[length - 1] == '\r') --length;
      piece.bytes = std::string_view(base, length);
      piece.startsLine = !midLine_;
      piece.endsLine = true;
      if (!midLine_) ++lineNumber_;
      piece.lineNumber = lineNumber_;
      midLine_ = false;
      begin_ += after;
      scanned_ = 0;
      return true;
    }
    if (held > maxPiece_) {
      const std::size_t cut = CutPoint();
      piece.bytes = std::string_view(base, cut);
      piece.startsLine = !midLine_;
      piece.endsLine = false;
      if (!midLine_) ++lineNumber_;
      piece.lineNumber = lineNumber_;
      midLine_ = true;
      begin_ += cut;
      scanned_ = 0;
      return true;
    }
    scanned_ = held;
    if (Fill()) continue;
    // The end of input: what is held is the last line, without its end.
    if (end_ == begin_ && !midLine_) return false;
    piece.bytes = std::string_view(buffer_.data() + begin_, end_ - begin_);
    piece.startsLine = !midLine_;
    piece.endsLine = true;
    if (!midLine_) ++lineNumber_;
    piece.lineNumber = lineNumber_;
    midLine_ = false;
    begin_ = end_;
    scanned_ = 0;
    return true;
  }
}

}  // namespace lexiprobe::text
