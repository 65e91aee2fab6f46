/*
 * Runs one table of byte strings through the UTF-8 functions and makes them agree. A valid case is
 * decoded whole and one character at a time, then encoded again to the same bytes; a bad one has
 * to be refused at its first bad byte by both the decoder and the validator.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace lexiprobe::text {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  bool valid;
  std::size_t badOffset;
  std::vector<char32_t> codePoints;
};

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, DecodesOrPointsAtTheFirstBadByte) {
  const Utf8Case& c = GetParam();
  std::vector<char32_t> out;
  // No case expects 999, so an offset the decoder failed to set shows up.
  std::size_t bad = 999;
  ASSERT_EQ(DecodeUtf8(c.bytes, out, bad), c.valid);
  // The validator says the same, also with the bytes behind a run of ASCII
  // long enough for its eight-at-a-time path.
  for (const std::string& prefix : {std::string(), std::string(13, 'x')}) {
    std::size_t checkedBad = 999;
    EXPECT_EQ(IsValidUtf8(prefix + c.bytes, checkedBad), c.valid) << prefix.size();
    if (!c.valid) {
      // With 13 bytes in front, the offset 2 of cut_off becomes 15: the count is from the start of
      // the whole string.
      EXPECT_EQ(checkedBad, prefix.size() + c.badOffset);
    }
  }
  if (c.valid) {
    std::size_t at = 0;
    for (char32_t want : c.codePoints) EXPECT_EQ(DecodeUtf8At(c.bytes, at), want);
    // DecodeUtf8At moves `at` past each character, so after the last one it stands at the end; a
    // wrong step or a character too many would show here.
    EXPECT_EQ(at, c.bytes.size());
    EXPECT_EQ(out, c.codePoints);
    std::string back;
    for (char32_t cp : out) AppendUtf8(cp, back);
    EXPECT_EQ(back, c.bytes);
  } else {
    EXPECT_EQ(bad, c.badOffset);
  }
}

// A sequence that is cut short or broken is reported at its lead byte, so cut_off gives 2, not 4.
// The overlong cases spell values that fit in fewer bytes: C1 BF would be 0x7F. F4 90 80 80 would
// be 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(Utf8Case{"ascii", "ab", true, 0, {'a', 'b'}},
                    Utf8Case{"two_byte", "\xC3\xA9", true, 0, {0xE9}},
                    Utf8Case{"three_byte", "\xE2\x80\x99", true, 0, {0x2019}},
                    Utf8Case{"four_byte", "\xF0\x9F\x98\x80", true, 0, {0x1F600}},
                    // The smallest and largest value of each length, and around the surrogates.
                    Utf8Case{"two_byte_bounds", "\xC2\x80\xDF\xBF", true, 0, {0x80, 0x7FF}},
                    Utf8Case{"three_byte_bounds", "\xE0\xA0\x80\xEF\xBF\xBF", true, 0, {0x800, 0xFFFF}},
                    Utf8Case{"four_byte_bounds", "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", true, 0, {0x10000, 0x10FFFF}},
                    Utf8Case{"beside_surrogates", "\xED\x9F\xBF\xEE\x80\x80", true, 0, {0xD7FF, 0xE000}},
                    Utf8Case{"overlong_lead_c1", "\xC1\xBF", false, 0, {}},
                    Utf8Case{"overlong_four", "\xF0\x8F\xBF\xBF", false, 0, {}},
                    Utf8Case{"last_surrogate", "\xED\xBF\xBF", false, 0, {}},
                    Utf8Case{"lead_f5", "\xF5\x80\x80\x80", false, 0, {}},
                    Utf8Case{"cut_off_four", "x\xF0\x90\x80", false, 1, {}},
                    Utf8Case{"lone_continuation", "a\x80", false, 1, {}},
                    Utf8Case{"overlong_two", "\xC0\xAF", false, 0, {}},
                    Utf8Case{"overlong_three", "\xE0\x80\xAF", false, 0, {}},
                    Utf8Case{"surrogate", "\xED\xA0\x80", false, 0, {}},
                    Utf8Case{"above_max", "\xF4\x90\x80\x80", false, 0, {}},
                    Utf8Case{"cut_off", "ab\xE2\x80", false, 2, {}},
                    Utf8Case{"latin1_byte", "caf\xE9", false, 3, {}},
                    Utf8Case{"bad_continuation", "\xC3(", false, 0, {}}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
}  // namespace lexiprobe::text
