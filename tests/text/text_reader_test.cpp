/*
 * Checks that TextReader gives the same lines, flags and numbers however its input is split into
 * reads. Trickle serves a fixed string in small blocks and counts the reads; PiecesOf drains a
 * reader into Piece values that own their bytes, so a whole result can be compared with one list.
 * In those lists the two 1s or 0s after the text say whether the piece starts and ends its line,
 * and the last number is the line, counted from 1.
 */
#include "text/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace lexiprobe::text {
namespace {

// Gives at most `step` bytes a read, as a pipe does.
class Trickle : public ByteSource {
 public:
  Trickle(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    // Once the text is used up the third term is 0, so the read returns 0, which is how a
    // ByteSource reports the end.
    const std::size_t n = std::min({step_, capacity, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    ++reads;
    return n;
  }
  int reads = 0;

 private:
  std::string text_;
  std::size_t step_;
  std::size_t at_ = 0;
};

struct Piece {
  std::string bytes;
  bool starts;
  bool ends;
  std::size_t line;
  bool operator==(const Piece& o) const {
    return bytes == o.bytes && starts == o.starts && ends == o.ends && line == o.line;
  }
};

std::ostream& operator<<(std::ostream& out, const Piece& p) {
  return out << "{\"" << p.bytes << "\" " << p.starts << p.ends << " line " << p.line << "}";
}

std::vector<Piece> PiecesOf(ByteSource& source, std::size_t maxPiece, LineEnds ends = LineEnds::kAny) {
  TextReader reader(source, maxPiece, ends);
  std::vector<Piece> pieces;
  LinePiece piece;
  while (reader.Next(piece)) {
    EXPECT_LE(piece.bytes.size(), std::max<std::size_t>(maxPiece, 16));
    pieces.push_back({std::string(piece.bytes), piece.startsLine, piece.endsLine, piece.lineNumber});
  }
  return pieces;
}

TEST(TextReader, LinesOfEveryEndingInAnyReadSize) {
  const std::string text = "one\ntwo\r\nthree\rfour\r\n\nlast";
  const std::vector<Piece> want = {{"one", 1, 1, 1},   {"two", 1, 1, 2}, {"three", 1, 1, 3},
                                   {"four", 1, 1, 4}, {"", 1, 1, 5},    {"last", 1, 1, 6}};
  for (std::size_t step : {1, 2, 3, 4, 5, 64, 100000}) {
    Trickle source(text, step);
    EXPECT_EQ(PiecesOf(source, 1024), want) << "reads of " << step;
  }
}

// As a pipe reads: a lone CR is in the line, NUL too; CR LF ends it as LF does.
TEST(TextReader, OnlyLineFeedsEndLinesWhenAsked) {
  using namespace std::string_literals;
  const std::string text = "one\ntwo\r\nthree\rfour\r\n\nnul\0in\rlast\r"s;
  const std::vector<Piece> want = {
      {"one", 1, 1, 1}, {"two", 1, 1, 2}, {"three\rfour", 1, 1, 3}, {"", 1, 1, 4}, {"nul\0in\rlast\r"s, 1, 1, 5}};
  for (std::size_t step : {1, 2, 3, 5, 100000}) {
    Trickle source(text, step);
    EXPECT_EQ(PiecesOf(source, 1024, LineEnds::kLineFeed), want) << "reads of " << step;
  }
}

TEST(TextReader, TheEndOfInputEndsTheLastLineOnlyOnce) {
  Trickle ended("a\n", 7);
  EXPECT_EQ(PiecesOf(ended, 1024), (std::vector<Piece>{{"a", 1, 1, 1}}));
  Trickle crLast("a\r", 1);
  EXPECT_EQ(PiecesOf(crLast, 1024), (std::vector<Piece>{{"a", 1, 1, 1}}));
  Trickle empty("", 7);
  EXPECT_TRUE(PiecesOf(empty, 1024).empty());
}

TEST(TextReader, ALongLineComesInPiecesCutAfterASpace) {
  std::string line;
  for (int i = 0; i < 30; ++i) line += "word" + std::to_string(i) + " ";
  Trickle source(line + "\nnext\n", 13);
  // The line is 200 bytes (10 words of 6 and 20 of 7, spaces included), so a limit of 64 needs at
  // least four pieces, and "next" comes after them.
  const std::vector<Piece> pieces = PiecesOf(source, 64);
  ASSERT_GT(pieces.size(), 3u);
  std::string joined;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_EQ(pieces[i].starts, i == 0);
    EXPECT_EQ(pieces[i].ends, i + 2 == pieces.size());
    EXPECT_EQ(pieces[i].line, 1u);
    if (!pieces[i].ends) {
      EXPECT_EQ(pieces[i].bytes.back(), ' ') << pieces[i];
    }
    joined += pieces[i].bytes;
  }
  EXPECT_EQ(joined, line);
  EXPECT_EQ(pieces.back(), (Piece{"next", 1, 1, 2}));
}

TEST(TextReader, WithoutASpaceAPieceEndsBetweenCharacters) {
  std::string line;
  for (int i = 0; i < 100; ++i) line += "\xC3\xA9";  // é, two bytes each
  // The x puts the lead byte of each é on an odd offset, so a cut at 32 would fall between the two
  // bytes of one.
  Trickle source("x" + line, 1000);
  const std::vector<Piece> pieces = PiecesOf(source, 32);
  std::string joined;
  for (const Piece& p : pieces) {
    // Every piece but the first starts on a lead byte.
    if (&p != &pieces.front()) {
      EXPECT_EQ(static_cast<unsigned char>(p.bytes[0]), 0xC3u);
    }
    joined += p.bytes;
  }
  EXPECT_EQ(joined, "x" + line);
  EXPECT_TRUE(pieces.back().ends);
}

TEST(TextReader, ALineEndAtTheCutStillEndsTheLine) {
  // The line is exactly a piece long and ends at the start of the next read.
  Trickle source(std::string(32, 'a') + "\nb", 32);
  EXPECT_EQ(PiecesOf(source, 32), (std::vector<Piece>{{std::string(32, 'a'), 1, 1, 1}, {"b", 1, 1, 2}}));
  Trickle longer(std::string(33, 'a'), 32);
  EXPECT_EQ(PiecesOf(longer, 32),
            (std::vector<Piece>{{std::string(32, 'a'), 1, 0, 1}, {"a", 0, 1, 1}}));
  Trickle exact(std::string(33, 'a') + "\n", 1000);
  EXPECT_EQ(PiecesOf(exact, 32),
            (std::vector<Piece>{{std::string(32, 'a'), 1, 0, 1}, {"a", 0, 1, 1}}));
}

TEST(TextReader, AnswersALineWithoutWaitingForMore) {
  // A client sends one line and waits: the reader must hand it out from
  // what one read gave, without asking for another.
  Trickle source("hello\nmore\n", 6);
  // PiecesOf would read on to the end, so Next is called once by hand; the first read gives
  // exactly "hello" and its LF.
  TextReader reader(source);
  LinePiece piece;
  ASSERT_TRUE(reader.Next(piece));
  EXPECT_EQ(piece.bytes, "hello");
  EXPECT_EQ(source.reads, 1);
}

TEST(TextReader, StreamSourceReadsAStream) {
  std::istringstream in("a b\nc");
  StreamSource source(in, "text");
  EXPECT_EQ(PiecesOf(source, 1024), (std::vector<Piece>{{"a b", 1, 1, 1}, {"c", 1, 1, 2}}));
  std::istringstream one("x");  // a read of one byte is no end
  StreamSource oneByte(one, "one");
  EXPECT_EQ(PiecesOf(oneByte, 1024), (std::vector<Piece>{{"x", 1, 1, 1}}));
}

}  // namespace
}  // namespace lexiprobe::text
