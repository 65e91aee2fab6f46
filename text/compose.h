#pragma once

#include <cstddef>
#include <string_view>

namespace lexiprobe::text {

// Canonical composition (NFC) of one word before it is turned into
// Windows-1252: "cafe" with U+0301 after the e is "café", U+212B is Å.
// `utf8` must be valid UTF-8. Writes the composed code points to `out` and
// returns how many; 0 when they do not fit in `capacity` (or the word is
// empty). With utf8proc (Linux builds) this is full NFC; without it (the
// Windows build) a generated table composes everything whose result is in
// Windows-1252, which is all a lookup can use, and leaves the rest as it is.
std::size_t ComposeUtf8(std::string_view utf8, char32_t* out, std::size_t capacity);

// Whether ComposeUtf8 is full NFC by utf8proc (false: the table alone).
bool ComposesByUtf8proc();

// The table-driven composition, also where utf8proc is used, so that tests
// can hold the two against each other.
std::size_t ComposeUtf8ByTable(std::string_view utf8, char32_t* out, std::size_t capacity);

}  // namespace lexiprobe::text
