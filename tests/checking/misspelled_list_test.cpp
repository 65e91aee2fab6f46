/*
 * Runs text through a reader and a spell checker over a small fixed dictionary and compares the
 * whole output, so order, repeats and line ends all count. Each call builds its own reader,
 * checker and buffer, and nothing carries over.
 */
#include "checking/misspelled_list.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tests/checking/fake_checker.h"

namespace lexiprobe::checking {
namespace {

std::string Listed(const std::string& text, text::Encoding encoding, const std::string& prefix = "",
                   std::size_t maxPiece = text::TextReader::kMaxPiece) {
  FakeChecker dictionary({"hello", "world", "caf\xE9", "x86"});
  SpellChecker checker({&dictionary});
  std::istringstream in(text);
  text::StreamSource source(in, "text");
  text::TextReader reader(source, maxPiece);
  OutputBuffer out(nullptr);
  ListMisspelled(reader, encoding, prefix, checker, out);
  return out.text();
}

TEST(MisspelledList, OneLineEachInOrderAsTheyCame) {
  EXPECT_EQ(Listed("hello wrld\r\ncaf\xC3\xA9 x86 x87 1984\nworld zzz", text::Encoding::kUtf8), "wrld\nx87\nzzz\n");
  EXPECT_EQ(Listed("wrld", text::Encoding::kUtf8, "a.txt:"), "a.txt:wrld\n");
}

// The choice is made line by line: the first line is valid UTF-8, the second is not, and each
// wrong word comes out in the bytes it had.
TEST(MisspelledList, ALineThatIsNotUtf8IsWindows1252) {
  EXPECT_EQ(Listed("caf\xC3\xA9 caff\xC3\xA9\ncaf\xE9 caff\xE9\nhello", text::Encoding::kUtf8),
            "caff\xC3\xA9\ncaff\xE9\n");
  EXPECT_EQ(Listed("caf\xE9 caff\xE9", text::Encoding::kCp1252), "caff\xE9\n");
}

// The line has 200 groups of 13 bytes, 2600 in all, so pieces of at most 64 bytes need at least
// 41. As 64 is no multiple of 13, a word broken at a piece's end would show up as a wrong entry.
TEST(MisspelledList, ALineInPiecesListsTheSameWords) {
  std::string line;
  for (int i = 0; i < 200; ++i) line += "hello wrld" + std::to_string(i % 10) + "x ";
  std::string want;
  for (int i = 0; i < 200; ++i) want += "wrld" + std::to_string(i % 10) + "x\n";
  EXPECT_EQ(Listed(line + "\n", text::Encoding::kUtf8, "", 64), want);
}

}  // namespace
}  // namespace lexiprobe::checking
