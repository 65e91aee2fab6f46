/*
 * Finds the misspelled words of a document line by line and redoes little after an edit. Each line
 * stores the prose state it started from and the one it left, so the states form a chain in which
 * a line's `before` is the previous line's `after`. CheckAll builds the chain; Update first brings
 * the stored lines into step with the edited document and then leaves the checking to CheckFrom.
 * CheckAll has to come before Update, which takes the stored lines to be those of the document
 * before the edit.
 */
#include "lsp/checked_lines.h"

#include <algorithm>

#include "text/text_tokenizer.h"

namespace lexiprobe::lsp {

namespace {

// The words of a prose line, cut where the splits say.
class WordCollector : public text::WordSink {
 public:
  WordCollector(const ProseLine& prose, std::vector<Misspelling>& out, const CheckedLines::Judge& judge)
      : prose_(prose), out_(out), judge_(judge) {}

  void Word(const text::TextWord& word) override {
    const std::size_t begin = word.byteOffset;
    const std::size_t end = begin + word.text.size();
    std::size_t part = begin;
    // upper_bound passes over a split at the word's own start, which would give an empty part. A
    // word at [10, 20) with splits at 10 and 14 is judged as [10, 14) and [14, 20). The splits
    // have to be in ascending order.
    const auto first = std::upper_bound(prose_.splits.begin(), prose_.splits.end(), begin);
    for (auto split = first; split != prose_.splits.end() && *split < end; ++split) {
      Judge(part, *split);
      part = *split;
    }
    Judge(part, end);
  }

 private:
  void Judge(std::size_t begin, std::size_t end) {
    if (judge_(std::string_view(prose_.text).substr(begin, end - begin))) out_.push_back({begin, end});
  }

  const ProseLine& prose_;
  std::vector<Misspelling>& out_;
  const CheckedLines::Judge& judge_;
};

}  // namespace

void CheckedLines::CheckLine(const std::string& text, ProseState before, Line& line, const Judge& judge) {
  line.before = before;
  line.words.clear();
  line.after = FindProse(dialect_, text, before, options_, prose_);
  WordCollector collector(prose_, line.words, judge);
  text::FindWords(prose_.text, text::Encoding::kUtf8, collector);
}

void CheckedLines::CheckFrom(const TextDocument& document, std::size_t first, std::size_t last, const Judge& judge) {
  const std::vector<std::string>& text = document.lines();
  lastChecked_ = 0;
  for (std::size_t index = first; index < text.size(); ++index) {
    // Reads what the line above has just left, so the lines have to be checked from top to bottom.
    const ProseState before = index == 0 ? kDocumentStart : lines_[index - 1].after;
    // Past the edit, a line whose state is as before is as before.
    if (index >= last && lines_[index].before == before) break;
    CheckLine(text[index], before, lines_[index], judge);
    ++lastChecked_;
  }
}

void CheckedLines::CheckAll(const TextDocument& document, const Judge& judge) {
  lines_.assign(document.lines().size(), Line());
  // Every line's state is unknown: none can be taken as unchanged.
  for (Line& line : lines_) line.before = line.after = ~ProseState{0};
  CheckFrom(document, 0, lines_.size(), judge);
}

void CheckedLines::Update(const TextDocument& document, const TextDocument::Edit& edit, const Judge& judge) {
  const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(std::min(edit.first, lines_.size()));
  const auto removedEnd =
      at + static_cast<std::ptrdiff_t>(std::min(edit.removed, static_cast<std::size_t>(lines_.end() - at)));
  // The replaced lines' states are unknown.
  Line unknown;
  unknown.before = unknown.after = ~ProseState{0};
  // With equal counts no later line moves, so the entries are overwritten in place.
  if (edit.removed == edit.inserted) {
    std::fill(at, removedEnd, unknown);
  } else {
    // The erase invalidates `at`, so the position is kept as an index.
    const std::size_t index = static_cast<std::size_t>(at - lines_.begin());
    lines_.erase(at, removedEnd);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(index), edit.inserted, unknown);
  }
  CheckFrom(document, edit.first, edit.first + edit.inserted, judge);
}

}  // namespace lexiprobe::lsp
