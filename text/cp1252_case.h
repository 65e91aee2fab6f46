#pragma once

#include <string>
#include <string_view>

namespace lexiprobe::text {

// The case of a Windows-1252 byte: a capital letter, a small letter that has
// a capital, or neither (digits, punctuation, ß, ª, º).
bool IsCp1252Capital(unsigned char byte);
bool IsCp1252Small(unsigned char byte);

// The other case of a letter that has one in Windows-1252; any other byte
// as it is (ß, ƒ and µ have no capital there).
unsigned char Cp1252SmallOf(unsigned char byte);
unsigned char Cp1252CapitalOf(unsigned char byte);
// A word with every letter in small letters, or in capitals.
std::string Cp1252Lowered(std::string_view word);
std::string Cp1252Capitals(std::string_view word);

}  // namespace lexiprobe::text
