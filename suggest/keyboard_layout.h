#pragma once

#include <cstdint>

namespace lexiprobe::suggest {

// The keyboards whose slips the ranking knows: a letter typed for the one
// on the key beside it costs less than another letter.
enum class Keyboard : std::uint8_t {
  kQwerty,   // English's, and the default
  kQwertz,   // German: y and z swapped, ü, ö and ä at the right
  kSpanish,  // QWERTY with ñ beside l
  kAzerty,   // French: a, z, q, m and w moved, é, è, ç and à on the digits' row
};

// Whether the keys of two stored letters (dictionary bytes) touch on
// `keyboard`: side by side on a row, or on the rows above and below (each
// row half a key to the right of the one above). A letter without a key of
// its own is typed on its plain letter's (é on e's on QWERTY).
bool KeysTouch(Keyboard keyboard, unsigned char a, unsigned char b);

}  // namespace lexiprobe::suggest
