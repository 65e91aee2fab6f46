#pragma once

#include <cstddef>
#include <string_view>

namespace lexiprobe::lsp {

// What a position's character offset counts, as client and server agreed
// at initialize: UTF-16 code units unless the client offers UTF-8 bytes.
enum class PositionEncoding { kUtf16, kUtf8 };

const char* PositionEncodingName(PositionEncoding encoding);

// The column of byte `byte` of a line of valid UTF-8 (a character boundary,
// at most the line's size).
std::size_t ColumnOfByte(std::string_view line, std::size_t byte, PositionEncoding encoding);

// The byte a client's column stands for. A column past the line's end is
// its end, and one inside a character (half a surrogate pair, a byte within
// a sequence) is the start of that character.
std::size_t ByteOfColumn(std::string_view line, std::size_t column, PositionEncoding encoding);

}  // namespace lexiprobe::lsp
