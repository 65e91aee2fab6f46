#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "text/text_tokenizer.h"

namespace lexiprobe::text {

// What TeX markup holds that is not prose, as a checker's TeX mode leaves
// it out: mathematics ($...$, $$...$$, \(...\), \[...\] and the math
// environments), verbatim text (its environments and \verb|...|), comments
// (% to the line's end) and the arguments of commands that name things
// rather than say them (\cite{key}, \ref, \label, \begin{name},
// \usepackage, \newcommand's two, ...). Command names themselves are never
// words (FindWords leaves them out in any mode).
//
// A WordSink in front of another: each piece of a line is marked (Piece)
// before FindWords runs over it, and only the words outside what it skips
// go on to the piece's sink. What is open at a piece's end (a formula, a group of braces, an
// environment) stays open into the next; a comment ends with its line.
class TexFilter : public WordSink {
 public:
  void Piece(std::string_view bytes, bool endsLine, WordSink& next);
  void Word(const TextWord& word) override;
  // Back to prose, as at the start of a document.
  void Reset();

 private:
  enum class State { kProse, kClosedBy, kArguments, kComment };
  // Past the skipped part that starts at `at` in the current state.
  std::size_t SkipFrom(std::size_t at);
  std::size_t Command(std::size_t at);
  void Skip(std::size_t from, std::size_t to);

  WordSink* next_ = nullptr;
  std::string_view piece_;
  State state_ = State::kProse;
  std::string closer_;                                        // what ends kClosedBy: "$", "\)", "\end{verbatim}", "|"
  int arguments_ = 0;                                         // kArguments: groups still to skip
  int depth_ = 0;                                             // braces (or brackets) open in the group being skipped
  char open_ = '{';                                           // the group's bracket
  std::vector<std::pair<std::size_t, std::size_t>> skipped_;  // byte ranges of the piece
  std::size_t nextRange_ = 0;
};

}  // namespace lexiprobe::text
