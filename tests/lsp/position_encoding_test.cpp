/*
 * Checks the conversion between byte offsets and columns, the splitting of text into lines, and
 * edits made between positions. The conversions are walked over texts given in UTF-8 and UTF-16
 * side by side, so the expected columns come from the literals and not from the code under test.
 * The edit test splits its expected text with SplitLines, so it leans on the line-break test
 * holding.
 */
#include "lsp/position_encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lsp/text_document.h"

namespace lexiprobe::lsp {
namespace {

std::string Bytes(const char* text) { return text; }

// The same text in both encodings, spelled by the compiler: the columns of
// each character boundary are where the two spellings agree.
struct Spelled {
  const char* name;
  const char* utf8;
  const char16_t* utf16;
};

constexpr Spelled kTexts[] = {
    {"ASCII", u8"plain text", u"plain text"},
    {"Latin letters", u8"café naïve Zürich", u"café naïve Zürich"},
    {"a combining mark", u8"cafe\u0301 e\u0301te\u0301", u"cafe\u0301 e\u0301te\u0301"},
    {"emoji beyond the BMP", u8"\U0001F600 smile \U0001F44D\U0001F3FD", u"\U0001F600 smile \U0001F44D\U0001F3FD"},
    {"CJK and Greek", u8"日本語 λόγος", u"日本語 λόγος"},
    {"a flag and a mathematical letter", u8"\U0001F1E9\U0001F1EA \U0001D400x", u"\U0001F1E9\U0001F1EA \U0001D400x"},
};

TEST(PositionEncoding, ColumnsAgreeWithTheCompilersSpellings) {
  for (const Spelled& t : kTexts) {
    const std::string line = Bytes(t.utf8);
    const std::u16string units = t.utf16;
    // Walk both spellings one character at a time.
    std::size_t byte = 0;
    std::size_t unit = 0;
    while (true) {
      // In "café" the position after the accented letter is byte 5 but UTF-16 unit 4; the UTF-8
      // column is the byte offset itself.
      EXPECT_EQ(ColumnOfByte(line, byte, PositionEncoding::kUtf16), unit) << t.name << " at byte " << byte;
      EXPECT_EQ(ColumnOfByte(line, byte, PositionEncoding::kUtf8), byte) << t.name;
      EXPECT_EQ(ByteOfColumn(line, unit, PositionEncoding::kUtf16), byte) << t.name << " at unit " << unit;
      EXPECT_EQ(ByteOfColumn(line, byte, PositionEncoding::kUtf8), byte) << t.name;
      // Leaving after the checks, not before them, tests the end of the line too, and stops before
      // a lead byte is looked for there.
      if (byte == line.size()) break;
      const auto lead = static_cast<unsigned char>(line[byte]);
      // The lead byte alone gives the sequence length, which holds because byte stands on a
      // character boundary. U+1F600 starts with 0xF0 and advances 4 bytes; below, its high
      // surrogate advances 2 units.
      byte += lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      unit += (units[unit] >= 0xD800 && units[unit] <= 0xDBFF) ? 2 : 1;
    }
    EXPECT_EQ(unit, units.size()) << t.name;
  }
}

TEST(PositionEncoding, AColumnInsideACharacterIsItsStartAndOnePastTheEndIsTheEnd) {
  const std::string line = Bytes(u8"a\U0001F600b");                // a, 4 bytes (2 units), b
  EXPECT_EQ(ByteOfColumn(line, 2, PositionEncoding::kUtf16), 1u);  // between the surrogates
  EXPECT_EQ(ByteOfColumn(line, 3, PositionEncoding::kUtf8), 1u);   // inside the sequence
  EXPECT_EQ(ByteOfColumn(line, 99, PositionEncoding::kUtf16), line.size());
  EXPECT_EQ(ByteOfColumn(line, 99, PositionEncoding::kUtf8), line.size());
  // A byte past the end is the end, in either encoding.
  EXPECT_EQ(ColumnOfByte(line, 99, PositionEncoding::kUtf16), 4u);
  EXPECT_EQ(ColumnOfByte(line, 99, PositionEncoding::kUtf8), line.size());
}

// N breaks give N + 1 lines, so a trailing break leaves an empty last line. CR LF counts as one
// break, LF CR as two.
TEST(TextDocument, LinesEndAtEachKindOfLineBreak) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {""}},
      {"one", {"one"}},
      {"\nfirst empty", {"", "first empty"}},
      {"\r\n\r\n", {"", "", ""}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "", "b"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextDocument, EditsReplaceBetweenPositionsInEitherEncoding) {
  struct Case {
    const char* name;
    const char* text;
    // Line and column, the column in units of encoding: "wrld" after the emoji and a space spans 3
    // to 7 in UTF-16 and 5 to 9 in bytes.
    Position from, to;
    const char* inserted;
    PositionEncoding encoding;
    const char* expected;
    // The first line touched, the number of old lines replaced, and the number of lines now in
    // their place. Putting "1\n2\n" inside "ab" removes one line and leaves three: a1, 2 and b.
    std::size_t first, removed, inserted_lines;
  } cases[] = {
      {"within a line after an emoji",
       u8"\U0001F600 wrld",
       {0, 3},
       {0, 7},
       u8"world",
       PositionEncoding::kUtf16,
       u8"\U0001F600 world",
       0,
       1,
       1},
      {"the same in bytes",
       u8"\U0001F600 wrld",
       {0, 5},
       {0, 9},
       u8"world",
       PositionEncoding::kUtf8,
       u8"\U0001F600 world",
       0,
       1,
       1},
      {"across lines, CR LF",
       u8"one\r\ntwo\r\nthree",
       {0, 1},
       {2, 2},
       u8"X",
       PositionEncoding::kUtf16,
       u8"oXree",
       0,
       3,
       1},
      {"inserting lines", u8"ab", {0, 1}, {0, 1}, u8"1\n2\n", PositionEncoding::kUtf16, u8"a1\n2\nb", 0, 1, 3},
      {"past the end", u8"ab\ncd", {1, 9}, {7, 0}, u8"!", PositionEncoding::kUtf16, u8"ab\ncd!", 1, 1, 1},
      {"reversed", u8"abcd", {0, 3}, {0, 1}, u8"", PositionEncoding::kUtf16, u8"ad", 0, 1, 1},
  };
  for (const Case& c : cases) {
    TextDocument document("plaintext", Bytes(c.text));
    // Positions past the end are pulled back: in "ab\ncd", {1, 9} and {7, 0} both become the end
    // of "cd". A reversed pair is put in order, so 3 to 1 in "abcd" removes "bc".
    const TextDocument::Edit edit = document.Replace(c.from, c.to, Bytes(c.inserted), c.encoding);
    EXPECT_EQ(document.lines(), SplitLines(Bytes(c.expected))) << c.name;
    EXPECT_EQ(edit.first, c.first) << c.name;
    EXPECT_EQ(edit.removed, c.removed) << c.name;
    EXPECT_EQ(edit.inserted, c.inserted_lines) << c.name;
  }
}

}  // namespace
}  // namespace lexiprobe::lsp
