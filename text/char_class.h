#pragma once

#include <cstdint>

namespace lexiprobe::text {

// What a character is to the tokenizer.
enum class CharClass : std::uint8_t {
  kOther = 0,
  kLetter,
  kMark,  // combining: part of the word it follows
  kDigit,
  kSpace,  // spaces, line ends and other controls
  kApostrophe,  // ' and U+2019: inside a word when a letter stands on each side
  // ASCII only: the characters that make a run of text a URL, an e-mail
  // address or a file path.
  kColon,
  kSlash,
  kBackslash,
  kAt,
  kDot,
  kTilde,
  kNonAscii,  // in kByteClass: bytes 0x80 and up, whose character decides
};

// The class of each byte read as ASCII; 0x80 and up are kNonAscii.
extern const CharClass kByteClass[256];

// Any code point's class (the ASCII ones as kByteClass gives them).
CharClass ClassOfCodePoint(char32_t c);

}  // namespace lexiprobe::text
