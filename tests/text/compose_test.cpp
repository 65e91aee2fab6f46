/*
 * Holds the two composing functions, ComposeUtf8 and ComposeUtf8ByTable, to the same answers.
 * Named words go through both first, then a sweep over letters and marks compares one with the
 * other. The helpers make the round trip: Utf8 builds the input, Composed runs either function,
 * and Cp1252 reduces the output to the bytes that are compared.
 */
#include "text/compose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/code_tables.h"
#include "text/utf8.h"

namespace lexiprobe::text {
namespace {

using Composer = std::size_t (*)(std::string_view, char32_t*, std::size_t);

// The capacity counts code points, not bytes. The composer returns how many it wrote, so a word
// that does not fit comes back as an empty string.
std::u32string Composed(Composer compose, const std::string& utf8, std::size_t capacity = 64) {
  std::vector<char32_t> out(capacity);
  return std::u32string(out.data(), compose(utf8, out.data(), capacity));
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(c, out);
  return out;
}

// What a lookup gets: the Windows-1252 bytes, or "-" when there are none.
std::string Cp1252(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) {
    const int b = UnicodeToCp1252(c);
    // One character without a byte drops the whole word, so two results that differ only in such
    // characters compare equal.
    if (b < 0) return "-";
    out.push_back(static_cast<char>(b));
  }
  return out;
}

struct ComposeCase {
  const char* name;
  std::string in;
  std::u32string out;
};

class Compose : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(Compose, BothWaysGiveTheComposedWord) {
  EXPECT_EQ(Composed(ComposeUtf8, GetParam().in), GetParam().out);
  EXPECT_EQ(Composed(ComposeUtf8ByTable, GetParam().in), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Compose,
    ::testing::Values(ComposeCase{"ascii", "cafe", U"cafe"},
                    ComposeCase{"acute", "cafe\xCC\x81", U"caf\u00E9"},
                    ComposeCase{"already_composed", "caf\xC3\xA9", U"caf\u00E9"},
                    ComposeCase{"several", "Za\xCC\x88hne u\xCC\x88" "ber", U"Z\u00E4hne \u00FCber"},
                    ComposeCase{"caron_to_cp1252", "S\xCC\x8C" "koda", U"\u0160koda"},
                    ComposeCase{"angstrom_sign", "\xE2\x84\xAB", U"\u00C5"},
                    ComposeCase{"old_acute_mark", "e\xCD\x81", U"\u00E9"},
                    ComposeCase{"mark_alone", "\xCC\x81", U"\u0301"},
                    ComposeCase{"mark_that_does_not_compose", "x\xCC\x81", U"x\u0301"}),
    [](const ::testing::TestParamInfo<ComposeCase>& info) { return info.param.name; });

TEST(Compose, AWordThatDoesNotFitGivesNothing) {
  EXPECT_EQ(ComposeUtf8("abcd", nullptr, 0), 0u);
  char32_t out[3];
  EXPECT_EQ(ComposeUtf8("abcd", out, 3), 0u);
  EXPECT_EQ(ComposeUtf8ByTable("abcd", out, 3), 0u);
  EXPECT_EQ(ComposeUtf8("abc", out, 3), 3u);
  // The mark joins the e, but that still leaves four code points for three places.
  EXPECT_EQ(ComposeUtf8("abce\xCC\x81", out, 3), 0u);
}

// The table stands in for utf8proc in the Windows build: for every letter
// with any one or two marks, both give the same Windows-1252 bytes.
TEST(Compose, TheTableAgreesWithFullNormalisationOnWhatALookupUses) {
  if (!ComposesByUtf8proc()) GTEST_SKIP() << "built without utf8proc: nothing to compare with";
  std::vector<char32_t> bases;
  // This range also takes in the six signs between Z and a, which makes 58 bases.
  for (char32_t c = 'A'; c <= 'z'; ++c) bases.push_back(c);
  for (int b = 0x80; b < 0x100; ++b) {
    if (kCp1252ToUnicode[b] != kNoChar) bases.push_back(kCp1252ToUnicode[b]);
  }
  // The angstrom sign has no Windows-1252 byte itself but composes to U+00C5, which has one.
  bases.push_back(0x212B);
  std::vector<char32_t> marks;
  for (char32_t m = 0x0300; m <= 0x036F; ++m) marks.push_back(m);
  std::size_t compared = 0;
  for (char32_t base : bases) {
    for (char32_t mark : marks) {
      // 0 stands for no second mark; the others are one mark above the letter and one below, so
      // that the order of marks is tried too.
      for (char32_t second : {char32_t(0), char32_t(0x0301), char32_t(0x0323)}) {
        std::u32string in{base, mark};
        if (second != 0) in.push_back(second);
        const std::string utf8 = Utf8(in);
        EXPECT_EQ(Cp1252(Composed(ComposeUtf8ByTable, utf8)), Cp1252(Composed(ComposeUtf8, utf8))) << utf8;
        ++compared;
      }
    }
  }
  // 182 bases, 112 marks and 3 choices of a second make 61152 comparisons; the floor fails a sweep
  // whose lists came out nearly empty.
  EXPECT_GT(compared, 30000u);
}

}  // namespace
}  // namespace lexiprobe::text
