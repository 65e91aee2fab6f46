/*
 * Checks how the reader splits a byte stream into framed messages, and how it finds the next
 * message after input that is not framed. ReadAll feeds PiecedSource's pieces to a MessageReader
 * until kEnd and writes each outcome as a short string, so a test compares a plain list.
 */
#include "lsp/message_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lexiprobe::lsp {
namespace {

// Input that arrives in the given pieces, one a read.
class PiecedSource : public text::ByteSource {
 public:
  explicit PiecedSource(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {}
  // One call never crosses a piece's end, and a piece longer than `capacity` is given out over
  // several calls. Returns 0 at the end of the input, so pieces must not be empty: an empty one
  // would look like the end.
  std::size_t Read(char* buffer, std::size_t capacity) override {
    if (next_ == pieces_.size()) return 0;
    std::string& piece = pieces_[next_];
    const std::size_t count = std::min(capacity, piece.size() - offset_);
    piece.copy(buffer, count, offset_);
    offset_ += count;
    if (offset_ == piece.size()) {
      ++next_;
      offset_ = 0;
    }
    return count;
  }

 private:
  std::vector<std::string> pieces_;
  std::size_t next_ = 0;
  std::size_t offset_ = 0;
};

std::string Framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// What the reader makes of the input: "M:body" per message, "S" per skip.
std::vector<std::string> ReadAll(std::vector<std::string> pieces, std::size_t maxBody = 1 << 20) {
  PiecedSource source(std::move(pieces));
  MessageReader reader(source, maxBody);
  std::vector<std::string> got;
  std::string body, problem;
  for (;;) {
    const MessageReader::Outcome outcome = reader.Next(body, problem);
    if (outcome == MessageReader::Outcome::kEnd) break;
    got.push_back(outcome == MessageReader::Outcome::kMessage ? "M:" + body : "S");
  }
  return got;
}

TEST(MessageReader, SplitAtEveryByteTheMessagesStayWhole) {
  // The é takes two bytes and counts as 2 in the length, so one cut falls within a character, and
  // others within a header or its line ends.
  const std::string input = Framed("{\"a\":1}") + Framed("{\"b\":\"\xc3\xa9\"}");
  // Stops short of both ends, so that neither piece is empty.
  for (std::size_t cut = 1; cut < input.size(); ++cut) {
    EXPECT_EQ(ReadAll({input.substr(0, cut), input.substr(cut)}),
              (std::vector<std::string>{"M:{\"a\":1}", "M:{\"b\":\"\xc3\xa9\"}"}))
        << "cut at " << cut;
  }
  // A byte a read.
  std::vector<std::string> bytes;
  for (char c : input) bytes.emplace_back(1, c);
  EXPECT_EQ(ReadAll(bytes).size(), 2u);
}

TEST(MessageReader, HeadersItDoesNotNeedAreIgnoredInAnyCase) {
  EXPECT_EQ(ReadAll({"Content-Type: application/vscode-jsonrpc; charset=utf-8\r\ncontent-length:  2 \r\n\r\n{}"}),
            (std::vector<std::string>{"M:{}"}));
  // The length between other headers.
  EXPECT_EQ(ReadAll({"X-A: 1\r\nContent-Length: 2\r\nX-B: 2\r\n\r\n{}"}), (std::vector<std::string>{"M:{}"}));
}

TEST(MessageReader, WhatDoesNotFrameIsSkippedAndTheNextMessageStillArrives) {
  const std::string next = Framed("{}");
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
  } cases[] = {
      {"a body without any header", "{\"id\":1}" + next, {"S", "M:{}"}},
      {"a header without a length", "Content-Type: x\r\n\r\n" + next, {"S", "M:{}"}},
      {"a length that is no number", "Content-Length: ten\r\n\r\n" + next, {"S", "M:{}"}},
      {"a body over the limit", Framed(std::string(2000, 'x')) + next, {"S", "M:{}"}},
      {"the input ending in a body", "Content-Length: 10\r\n\r\n{}", {"S"}},
      {"the input ending in a header", "Content-Len", {"S"}},
      {"line ends between messages", next + "\r\n" + next, {"M:{}", "M:{}"}},
  };
  // The limit of 1000 bytes refuses the 2000-byte body. Each stretch of bad input gives a single
  // S, and with the whole input in one piece the reader has to find the next header within it.
  for (const Case& c : cases) EXPECT_EQ(ReadAll({c.input}, 1000), c.expected) << c.name;
}

TEST(MessageReader, GarbageWithoutAHeaderEndIsDroppedWithoutGrowingWithoutEnd) {
  // 1 MB of bytes that hold no header end: skipped in parts, then the message.
  const std::vector<std::string> got = ReadAll({std::string(1 << 20, 'x'), Framed("{}")});
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "M:{}");
  // How many parts are skipped is left open; only the last entry may be a message.
  EXPECT_TRUE(std::all_of(got.begin(), got.end() - 1, [](const std::string& s) { return s == "S"; }));
}

TEST(MessageReader, AHugeMessageComesWhole) {
  const std::string body = "\"" + std::string(20 << 20, 'a') + "\"";
  // The body is 20971522 bytes, over ReadAll's default limit of 1048576, so the limit is raised.
  const std::vector<std::string> got = ReadAll({Framed(body)}, std::size_t{1} << 30);
  ASSERT_EQ(got.size(), 1u);
  // The 2 is for ReadAll's "M:".
  EXPECT_EQ(got[0].size(), body.size() + 2);
}

}  // namespace
}  // namespace lexiprobe::lsp
