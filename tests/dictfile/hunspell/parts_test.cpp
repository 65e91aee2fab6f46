// The expander's parts, each against a table of cases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictfile/hunspell/affix_condition.h"
#include "dictfile/hunspell/conversion_table.h"
#include "dictfile/hunspell/dic_line.h"
#include "dictfile/hunspell/flag_set.h"
#include "dictfile/hunspell/source_charset.h"
#include "dictfile/hunspell/unicode_text.h"

using ::testing::HasSubstr;

namespace lexiprobe::hunspell {
namespace {

// Decodes a case's UTF-8 text for the code points the functions below work on. A non-void function
// can't use ASSERT, so bad input is reported as a failure and the caller goes on with whatever was
// decoded.
std::u32string U32(const std::string& utf8) {
  std::u32string out;
  EXPECT_TRUE(DecodeUtf8(utf8, out)) << utf8;
  return out;
}

// Each condition is parsed once and tried at both ends of the word. "[^aeiou]y" covers two
// characters, so "city" matches at its end through "ty" but not at its start, where "i" is no "y".
// A lone "." sets no condition and matches even the empty word, while the dot in "a.c" takes up
// one character.
TEST(AffixCondition, MatchesAtTheEndOrTheStart) {
  struct Case {
    const char* condition;
    const char* word;
    bool end, start;
  } cases[] = {
      {".", "a", true, true},
      {".", "", true, true},
      {"y", "city", true, false},
      {"[^aeiou]y", "city", true, false},
      {"[^aeiou]y", "day", false, false},
      {"[^aeiou]y", "y", false, false},  // shorter than the condition
      {"[sxz]", "box", true, false},
      {"ab", "abtest", false, true},
      {"a.c", "abc", true, true},
      {"[ő]", "erő", true, false},
      {"[^ő]k", "erők", false, false},
      {"[]", "a", false, false},  // an empty set matches nothing
      {"[^]", "a", true, true},
  };
  for (const Case& c : cases) {
    AffixCondition condition;
    std::string error;
    ASSERT_TRUE(AffixCondition::Parse(U32(c.condition), condition, error)) << c.condition;
    EXPECT_EQ(condition.MatchesEnd(U32(c.word)), c.end) << c.condition << " " << c.word;
    EXPECT_EQ(condition.MatchesStart(U32(c.word)), c.start) << c.condition << " " << c.word;
  }
  // An unclosed set must fail to parse and say why; only the mention of the missing bracket is
  // checked here.
  AffixCondition condition;
  std::string error;
  EXPECT_FALSE(AffixCondition::Parse(U"[ab", condition, error));
  EXPECT_THAT(error, HasSubstr("']'"));
}

// At the "i" of "bijl" both "ij" and "i" fit, and the longer wins, so the result is not "bIjl". In
// "xax" and "yay" the tied pattern fits at one edge only, so the other "x" or "y" stays as it was.
TEST(ConversionTable, TakesTheLongestPatternWhereItMayStand) {
  ConversionTable table;
  table.Add(U"ij", U"ĳ");
  table.Add(U"i", U"I");
  table.Add(U"_x", U"start");
  table.Add(U"y_", U"end");
  table.Add(U"a_b", U"c");
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"bijl", "bĳl"},                       // ij before i
      {"bil", "bIl"},   {"xax", "startax"},  // _x only at the start
      {"yay", "yaend"},                      // y_ only at the end
      {"a b", "c"},                          // '_' inside a pattern is a space
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ToUtf8(table.Apply(U32(c.in))), c.out) << c.in;
}

// The same text gives different flags by mode: the two bytes of an é are two flags in kChar but
// one code point in kUtf8. kLong packs two characters into one flag, the first in the high byte,
// so "Aa" is 0x4161.
TEST(FlagSet, DecodesEachSyntax) {
  struct Case {
    const char* raw;
    FlagMode mode;
    std::vector<Flag> flags;
  } cases[] = {
      {"AB", FlagMode::kChar, {'A', 'B'}},
      {"\xc3\xa9", FlagMode::kChar, {0xC3, 0xA9}},
      {"AaBb", FlagMode::kLong, {('A' << 8) | 'a', ('B' << 8) | 'b'}},
      {"1,22,333", FlagMode::kNum, {1, 22, 333}},
      {"0,7", FlagMode::kNum, {0, 7}},  // hunspell takes 0 as any other flag
      {"é\xc5\x9d", FlagMode::kUtf8, {0xE9, 0x15D}},
      {"", FlagMode::kNum, {}},
  };
  for (const Case& c : cases) {
    std::vector<Flag> flags;
    std::string error;
    // The empty text in number mode is the one row expected to fail, so its flags column is not
    // compared.
    if (*c.raw == '\0' && c.mode == FlagMode::kNum) {
      EXPECT_FALSE(DecodeFlags(c.raw, c.mode, flags, error));
      continue;
    }
    ASSERT_TRUE(DecodeFlags(c.raw, c.mode, flags, error)) << c.raw << ": " << error;
    EXPECT_EQ(flags, c.flags) << c.raw;
  }
  // DecodeFlags refuses each of these texts, while SalvageFlags still gives the flags that can be
  // had: "12x,0,7" keeps the digits before the x, "ABC" drops the unpaired C, and a number without
  // digits gives no flag rather than 0.
  struct Bad {
    const char* raw;
    FlagMode mode;
    std::vector<Flag> salvaged;  // what hunspell makes of it
  } bad[] = {
      {"ABC", FlagMode::kLong, {('A' << 8) | 'B'}},
      {"S\"", FlagMode::kNum, {}},
      {"12x,0,7", FlagMode::kNum, {12, 0, 7}},
      {"10x,207", FlagMode::kNum, {10, 207}},
      {"\xff", FlagMode::kUtf8, {}},
  };
  for (const Bad& b : bad) {
    std::vector<Flag> flags;
    std::string error;
    EXPECT_FALSE(DecodeFlags(b.raw, b.mode, flags, error)) << b.raw;
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SalvageFlags(b.raw, b.mode), b.salvaged) << b.raw;
  }
  // Ten flags go in unsorted with 3 given twice, so nine remain. The lookups below try both ends,
  // the gaps at 6 and 10, and values outside the range.
  const FlagSet set(std::vector<Flag>{9, 3, 3, 12, 1, 5, 7, 8, 2, 4});
  EXPECT_EQ(set.flags().size(), 9u);
  for (Flag f : {1u, 2u, 3u, 9u, 12u}) EXPECT_TRUE(set.Has(f)) << f;
  for (Flag f : {0u, 6u, 10u, 13u, kNoFlag}) EXPECT_FALSE(set.Has(f)) << f;
}

// A blank ends the word only when a field such as "po:" follows, but a tab ends it regardless. The
// first unescaped slash after the word starts the flags, so "a/b/c" has the flags "b/c".
TEST(DicLine, SplitsAsHunspellDoes) {
  struct Case {
    const char* line;
    const char* word;
    const char* flags;
  } cases[] = {
      {"dog/S", "dog", "S"},
      {"dog", "dog", ""},
      {"dog/S po:noun st:dog", "dog", "S"},
      {"dog po:noun", "dog", ""},
      {"ad hoc", "ad hoc", ""},
      {"ad hoc po:adv", "ad hoc", ""},
      {"cat\tcomment", "cat", ""},
      {"\tcomment line", "", ""},
      {"slash\\/ed/S", "slash/ed", "S"},
      {"/etc", "/", "tc"},
      {"/", "/", ""},
      {"po:x", "po:x", ""},    // no word before the field: all of it is the word
      {"lic. ", "lic. ", ""},  // hunspell keeps a trailing blank
      {"a/b/c", "a", "b/c"},
  };
  // One DicLine serves all rows, so a line without flags must also clear those left by the row
  // before, as "dog" after "dog/S" shows.
  DicLine parts;
  for (const Case& c : cases) {
    SplitDicLine(c.line, parts);
    EXPECT_EQ(parts.word, c.word) << c.line;
    EXPECT_EQ(parts.flags, c.flags) << c.line;
  }
  // The byte-order mark is a literal of its own because a hex escape takes in every hex digit
  // after it, and would swallow the count.
  for (const char* line : {"12", "312368",
                           "\xEF\xBB\xBF"
                           "312368",
                           "160502 # Produced by", " 7"}) {
    EXPECT_TRUE(IsCountLine(line)) << line;
  }
  // Digits must come first and stand apart from what follows: "12a" is refused although "160502 #
  // Produced by" passes.
  for (const char* line : {"", "word", "12a", "a 12", "#12"}) EXPECT_FALSE(IsCountLine(line)) << line;
}

// Names are matched across spellings, such as lower case or a hyphen after ISO; an unknown one
// gives nullopt.
TEST(SourceCharset, DecodesEveryByte) {
  EXPECT_EQ(CharsetNamed("UTF-8"), Charset::kUtf8);
  EXPECT_EQ(CharsetNamed("ISO8859-1"), Charset::kIso8859_1);
  EXPECT_EQ(CharsetNamed("iso-8859-15"), Charset::kIso8859_15);
  EXPECT_EQ(CharsetNamed("windows-1252"), Charset::kWindows1252);
  EXPECT_EQ(CharsetNamed("cp1252"), Charset::kWindows1252);
  EXPECT_EQ(CharsetNamed("ISO8859-2"), Charset::kIso8859_2);
  EXPECT_EQ(CharsetNamed("KOI8-U"), Charset::kKoi8U);
  EXPECT_EQ(CharsetNamed("microsoft-cp1251"), Charset::kWindows1251);
  EXPECT_EQ(CharsetNamed("ISO-8859-13"), Charset::kIso8859_13);
  EXPECT_EQ(CharsetNamed("ISCII-DEVANAGARI"), std::nullopt);
  // A few bytes of the tables, each where an encoding differs from its neighbours.
  const struct {
    Charset charset;
    unsigned char byte;
    char32_t c;
  } bytes[] = {{Charset::kIso8859_2, 0xB3, 0x0142},   {Charset::kIso8859_7, 0xE1, 0x03B1},
               {Charset::kKoi8R, 0xC1, 0x0430},       {Charset::kKoi8U, 0xA4, 0x0454},
               {Charset::kWindows1251, 0xC0, 0x0410}, {Charset::kWindows1250, 0x8A, 0x0160}};
  for (const auto& b : bytes) {
    std::u32string out;
    ASSERT_TRUE(DecodeCharset(b.charset, std::string(1, static_cast<char>(b.byte)), out)) << CharsetName(b.charset);
    EXPECT_EQ(out, std::u32string(1, b.c)) << CharsetName(b.charset);
  }
  std::u32string out;
  // 99 lies outside the input, so a failure that leaves the offset unset shows up. Offsets count
  // from 0: the refused byte after "ab" is at 2.
  std::size_t bad = 99;
  EXPECT_FALSE(DecodeCharset(Charset::kWindows1251, "ab\x98", out, &bad)) << "unassigned";
  EXPECT_EQ(bad, 2u);

  const char32_t latin9[8][2] = {{0xA4, 0x20AC}, {0xA6, 0x160}, {0xA8, 0x161}, {0xB4, 0x17D},
                                 {0xB8, 0x17E},  {0xBC, 0x152}, {0xBD, 0x153}, {0xBE, 0x178}};
  // Indexed by byte minus 0x80, so 0x80 gives 0x20AC. A 0 marks a byte that must be refused.
  const char32_t cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                   0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // The counter is an int because an unsigned char would wrap before reaching 256 and the loop
  // would not end.
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    // A view with an explicit length, so that byte 0 is decoded as a character and not taken as
    // the end of the text.
    const std::string_view one(&byte, 1);
    std::u32string out;
    ASSERT_TRUE(DecodeCharset(Charset::kIso8859_1, one, out));
    EXPECT_EQ(out, std::u32string(1, static_cast<char32_t>(b)));
    char32_t nine = static_cast<char32_t>(b);
    for (const auto& pair : latin9) {
      if (pair[0] == static_cast<char32_t>(b)) nine = pair[1];
    }
    ASSERT_TRUE(DecodeCharset(Charset::kIso8859_15, one, out));
    EXPECT_EQ(out, std::u32string(1, nine)) << b;
    const bool high = b >= 0x80 && b < 0xA0;
    const char32_t windows = high ? cp1252High[b - 0x80] : static_cast<char32_t>(b);
    const bool assigned = !high || windows != 0;
    std::size_t bad = 99;
    EXPECT_EQ(DecodeCharset(Charset::kWindows1252, one, out, &bad), assigned) << b;
    if (assigned) {
      EXPECT_EQ(out, std::u32string(1, windows)) << b;
    } else {
      EXPECT_EQ(bad, 0u);
    }
  }
}

// The offset is that of the sequence's first byte, not of the byte that breaks it: "ok\xc3(" gives
// 2, not 3. The rows cover overlong forms, a surrogate, a value above 0x10FFFF and sequences cut
// short.
TEST(Utf8, RefusesWhatIsNotUtf8) {
  struct Case {
    const char* bytes;
    std::size_t badOffset;
  } cases[] = {
      {"ab\xff", 2},           {"\xc0\xaf", 0}, {"a\xe0\x80\xaf", 1}, {"\xed\xa0\x80", 0},
      {"\xf4\x90\x80\x80", 0}, {"\xc3", 0},     {"ok\xc3(", 2},
  };
  for (const Case& c : cases) {
    std::u32string out;
    std::size_t bad = 99;
    EXPECT_FALSE(DecodeUtf8(c.bytes, out, &bad)) << c.bytes;
    EXPECT_EQ(bad, c.badOffset) << c.bytes;
  }
  // Code points of one, two, three and four bytes, and the last one Unicode allows.
  const std::u32string all = {0x41, 0xE9, 0x20AC, 0x1F600, 0x10FFFF};
  std::u32string back;
  ASSERT_TRUE(DecodeUtf8(ToUtf8(all), back));
  EXPECT_EQ(back, all);
}

}  // namespace
}  // namespace lexiprobe::hunspell
