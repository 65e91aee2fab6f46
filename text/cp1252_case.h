#pragma once

namespace lexiprobe::text {

// The case of a Windows-1252 byte: a capital letter, a small letter that has
// a capital, or neither (digits, punctuation, ß, ª, º).
bool IsCp1252Capital(unsigned char byte);
bool IsCp1252Small(unsigned char byte);

}  // namespace lexiprobe::text
