/*
 * Holds the byte table and the code point function to expected classes. The first test works out
 * the class of each of the 256 bytes by plain comparisons and checks the table against it, and for
 * ASCII the function too; the second tries the function on chosen code points.
 */
#include "text/char_class.h"

#include <gtest/gtest.h>

#include <cstring>

namespace lexiprobe::text {
namespace {

TEST(CharClass, EveryByteHasItsClass) {
  for (int b = 0; b < 256; ++b) {
    CharClass want = CharClass::kOther;
    if (b >= 0x80) {
      want = CharClass::kNonAscii;
    } else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
      want = CharClass::kLetter;
    } else if (b >= '0' && b <= '9') {
      want = CharClass::kDigit;
    } else if (b <= ' ' || b == 0x7F) {
      want = CharClass::kSpace;
    } else if (b == '\'') {
      // strchr finds the closing NUL when asked for 0, which would index past the six classes; 0
      // has already been taken as a space above.
      want = CharClass::kApostrophe;
    } else if (b != 0 && std::strchr(":/\\@.~", b) != nullptr) {
      const char* marks = ":/\\@.~";
      const CharClass classes[] = {CharClass::kColon, CharClass::kSlash, CharClass::kBackslash,
                                   CharClass::kAt,    CharClass::kDot,   CharClass::kTilde};
      // The place in marks picks the class, so both lists keep one order: a backslash is at 2 and
      // gives kBackslash.
      want = classes[std::strchr(marks, b) - marks];
    }
    EXPECT_EQ(kByteClass[b], want) << "byte " << b;
    // Above ASCII the two differ: byte 0xE9 is kNonAscii, while code point U+00E9 is a letter.
    if (b < 0x80) {
      EXPECT_EQ(ClassOfCodePoint(static_cast<char32_t>(b)), want) << "code point " << b;
    }
  }
}

// The last two values lie beyond U+10FFFF, the end of Unicode, and must still get a class.
TEST(CharClass, CodePointsByTheirUnicodeCategory) {
  const struct {
    char32_t c;
    CharClass want;
  } cases[] = {
      {0x00E9, CharClass::kLetter},      {0x00DF, CharClass::kLetter},     {0x0153, CharClass::kLetter},
      {0x03A9, CharClass::kLetter},      {0x05D0, CharClass::kLetter},     {0x4E2D, CharClass::kLetter},
      {0xAC00, CharClass::kLetter},      {0x1D400, CharClass::kLetter},    {0x02BC, CharClass::kLetter},
      {0x0301, CharClass::kMark},        {0x0903, CharClass::kMark},       {0x20DD, CharClass::kMark},
      {0x0663, CharClass::kDigit},       {0xFF10, CharClass::kDigit},      {0x00A0, CharClass::kSpace},
      {0x2003, CharClass::kSpace},       {0x2028, CharClass::kSpace},      {0x0085, CharClass::kSpace},
      {0x2019, CharClass::kApostrophe},  {0x2018, CharClass::kOther},      {0x00D7, CharClass::kOther},
      {0x00B2, CharClass::kOther},       {0x20AC, CharClass::kOther},      {0x1F600, CharClass::kOther},
      {0xE000, CharClass::kOther},       {0x10FFFF, CharClass::kOther},    {0x110000, CharClass::kOther},
      {0xFFFFFFFF, CharClass::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassOfCodePoint(c.c), c.want) << std::hex << c.c;
}

}  // namespace
}  // namespace lexiprobe::text
