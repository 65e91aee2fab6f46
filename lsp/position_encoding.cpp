#include "lsp/position_encoding.h"

namespace lexiprobe::lsp {

namespace {

// Bytes of the UTF-8 sequence a lead byte starts, and the UTF-16 units of
// its character: four-byte sequences are the ones beyond the BMP.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

}  // namespace

const char* PositionEncodingName(PositionEncoding encoding) {
  return encoding == PositionEncoding::kUtf8 ? "utf-8" : "utf-16";
}

std::size_t ColumnOfByte(std::string_view line, std::size_t byte, PositionEncoding encoding) {
  if (byte > line.size()) byte = line.size();
  if (encoding == PositionEncoding::kUtf8) return byte;
  // A unit for each byte that starts a character, two for those beyond the
  // BMP: one pass over the bytes, no decoding.
  std::size_t column = 0;
  for (std::size_t at = 0; at < byte; ++at) {
    const auto b = static_cast<unsigned char>(line[at]);
    column += ((b & 0xC0) != 0x80) + (b >= 0xF0);
  }
  return column;
}

std::size_t ByteOfColumn(std::string_view line, std::size_t column, PositionEncoding encoding) {
  std::size_t at = 0;
  std::size_t counted = 0;
  while (at < line.size()) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(line[at]));
    const std::size_t units = encoding == PositionEncoding::kUtf8 ? length : (length == 4 ? 2 : 1);
    if (counted + units > column) break;
    counted += units;
    at += length;
  }
  return at > line.size() ? line.size() : at;
}

}  // namespace lexiprobe::lsp
