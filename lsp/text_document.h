#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"

namespace lexiprobe::lsp {

struct Position {
  std::size_t line = 0;
  std::size_t character = 0;  // in the negotiated encoding
};

// A document as the client edits it: its lines (UTF-8, without their ends;
// "\n", "\r\n" and "\r" each end one, as the protocol counts lines).
class TextDocument {
 public:
  TextDocument(std::string languageId, std::string_view text);

  const std::string& languageId() const { return languageId_; }
  const std::vector<std::string>& lines() const { return lines_; }

  // Which lines an edit replaced: lines [first, first + removed) of the old
  // text are lines [first, first + inserted) of the new one.
  struct Edit {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
  };
  // Replaces the text between two positions (either order; clamped to the
  // document) with `text`.
  Edit Replace(Position from, Position to, std::string_view text, PositionEncoding encoding);
  // Replaces the whole text.
  Edit ReplaceAll(std::string_view text);

 private:
  std::string languageId_;
  std::vector<std::string> lines_;
};

// `text` split into lines as the protocol counts them; always one at least.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace lexiprobe::lsp
