/*
 * Checks that misspellings kept per line stay right as a document is edited, and how many lines an
 * edit causes to be checked. Each edit goes through TextDocument::Replace, and what that returns
 * goes to CheckedLines::Update. The first test compares the result with a full check of the same
 * text; the second counts the lines checked.
 */
#include "lsp/checked_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace lexiprobe::lsp {
namespace {

// Words of four letters or more are wrong: enough to tell lines apart.
bool LongWord(std::string_view word) { return word.size() >= 4; }

// The begin and end of every misspelling, grouped by line. A line without any still gets an empty
// group, so a comparison also covers the number of lines.
std::vector<std::vector<std::pair<std::size_t, std::size_t>>> Found(const CheckedLines& checked) {
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> all;
  for (std::size_t line = 0; line < checked.size(); ++line) {
    all.emplace_back();
    for (const Misspelling& word : checked.line(line)) all.back().emplace_back(word.begin, word.end);
  }
  return all;
}

TEST(CheckedLines, EditsGiveWhatCheckingTheWholeTextGives) {
  // Edits that open and close fences, front matter and comments, at random.
  const std::vector<std::string> pieces = {"```\n", "text here\n",    "`code`",          "---\n",
                                           "\n",    "    indented\n", "word ",           "- item\n",
                                           "~~~\n", "caf\xc3\xa9 ",   "\xf0\x9f\x98\x80"};
  std::mt19937 random(7);
  for (const char* languageId : {"markdown", "cpp", "python", "latex", "restructuredtext"}) {
    TextDocument document(languageId, "first line\n```\nin code\n```\nlast line");
    CheckedLines kept(DialectOf(languageId), {});
    kept.CheckAll(document, LongWord);
    for (int round = 0; round < 300; ++round) {
      const std::size_t lines = document.lines().size();
      // `from` may lie one line past the end and `to` further still, and on one line `to` may come
      // before `from`, so Replace meets ranges that do not fit the text.
      Position from{random() % (lines + 1), random() % 12};
      Position to{from.line + random() % 3, random() % 12};
      std::string text;
      for (int n = static_cast<int>(random() % 3); n > 0; --n) text += pieces[random() % pieces.size()];
      if (std::string(languageId) != "markdown") text += (random() % 2) ? "/* " : "\"\"\" ";
      const TextDocument::Edit edit = document.Replace(from, to, text, PositionEncoding::kUtf16);
      kept.Update(document, edit, LongWord);
      CheckedLines fresh(DialectOf(languageId), {});
      fresh.CheckAll(document, LongWord);
      ASSERT_EQ(Found(kept), Found(fresh)) << languageId << " round " << round;
    }
  }
}

TEST(CheckedLines, AnEditChecksItsLinesAndOnlyAsFarAsItChangesWhatFollows) {
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "some words on a line\n";
  TextDocument document("markdown", text);
  CheckedLines checked(Dialect::kMarkdown, {});
  checked.CheckAll(document, LongWord);
  // 1000 line ends make 1001 lines, the last one empty.
  EXPECT_EQ(checked.lastChecked(), 1001u);

  checked.Update(document, document.Replace({500, 0}, {500, 4}, "more", PositionEncoding::kUtf16), LongWord);
  EXPECT_EQ(checked.lastChecked(), 1u);
  // A fence opened turns every line after it into code...
  checked.Update(document, document.Replace({10, 0}, {10, 0}, "```\n", PositionEncoding::kUtf16), LongWord);
  // 1002 lines less the ten before the fence: 992 are checked again.
  EXPECT_EQ(checked.lastChecked(), document.lines().size() - 10);
  EXPECT_TRUE(checked.line(900).empty());
  // ...and one closed a little later gives them back.
  checked.Update(document, document.Replace({20, 0}, {20, 0}, "```\n", PositionEncoding::kUtf16), LongWord);
  // "some", "words" and "line" have four letters or more.
  EXPECT_EQ(checked.line(900).size(), 3u);
}

}  // namespace
}  // namespace lexiprobe::lsp
