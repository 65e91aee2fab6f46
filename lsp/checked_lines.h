#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "lsp/prose_filter.h"
#include "lsp/text_document.h"

namespace lexiprobe::lsp {

// A misspelled word of a line: its bytes [begin, end).
struct Misspelling {
  std::size_t begin = 0;
  std::size_t end = 0;
};

// The misspelled words of each line of a document, kept between edits: an
// edit rechecks the lines it replaced, and the lines after them only while
// what a line leaves open (a code block, a comment) differs from before.
class CheckedLines {
 public:
  // True when a word (UTF-8, as it stands) is misspelled.
  using Judge = std::function<bool(std::string_view word)>;

  CheckedLines(Dialect dialect, ProseOptions options) : dialect_(dialect), options_(options) {}

  void CheckAll(const TextDocument& document, const Judge& judge);
  // After `edit` changed `document`.
  void Update(const TextDocument& document, const TextDocument::Edit& edit, const Judge& judge);

  const std::vector<Misspelling>& line(std::size_t index) const { return lines_[index].words; }
  std::size_t size() const { return lines_.size(); }
  // How many lines the last CheckAll or Update looked at.
  std::size_t lastChecked() const { return lastChecked_; }

 private:
  struct Line {
    ProseState before = kDocumentStart;
    ProseState after = kDocumentStart;
    std::vector<Misspelling> words;
  };
  // Checks lines from `first` until `last` and then on while states differ.
  void CheckFrom(const TextDocument& document, std::size_t first, std::size_t last, const Judge& judge);
  void CheckLine(const std::string& text, ProseState before, Line& line, const Judge& judge);

  Dialect dialect_;
  ProseOptions options_;
  std::vector<Line> lines_;
  ProseLine prose_;  // reused
  std::size_t lastChecked_ = 0;
};

}  // namespace lexiprobe::lsp
