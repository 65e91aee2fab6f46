/*
 * Keeps a document as a vector of lines and applies the client's edits to it. SplitLines cuts both
 * the first text and each inserted text, so line ends are treated alike throughout. Replace and
 * ReplaceAll return an Edit telling which lines were exchanged, so a caller can limit its work to
 * those.
 */
#include "lsp/text_document.h"

#include <utility>

namespace lexiprobe::lsp {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n' && text[at] != '\r') continue;
    lines.emplace_back(text.substr(start, at - start));
    // Steps over the "\n" of a "\r\n" pair, which would otherwise add an empty line.
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
    start = at + 1;
  }
  // What follows the last line end is a line too, even when empty: "a\r\nb\n" gives "a", "b" and
  // "".
  lines.emplace_back(text.substr(start));
  return lines;
}

TextDocument::TextDocument(std::string languageId, std::string_view text)
    : languageId_(std::move(languageId)), lines_(SplitLines(text)) {}

TextDocument::Edit TextDocument::ReplaceAll(std::string_view text) {
  Edit edit{0, lines_.size(), 0};
  lines_ = SplitLines(text);
  edit.inserted = lines_.size();
  return edit;
}

TextDocument::Edit TextDocument::Replace(Position from, Position to, std::string_view text, PositionEncoding encoding) {
  if (to.line < from.line || (to.line == from.line && to.character < from.character)) std::swap(from, to);
  // Cannot wrap below 0, because SplitLines returns at least one line.
  const std::size_t last = lines_.size() - 1;
  // A position past the last line is the document's end.
  const auto byteOf = [&](Position p) {
    if (p.line > last) return lines_[last].size();
    return ByteOfColumn(lines_[p.line], p.character, encoding);
  };
  const std::size_t fromByte = byteOf(from);
  const std::size_t toByte = byteOf(to);
  const std::size_t fromLine = from.line > last ? last : from.line;
  const std::size_t toLine = to.line > last ? last : to.line;

  std::vector<std::string> inserted = SplitLines(text);
  // Joins the kept head and tail to the new text. Replacing from byte 2 of "abcd" to byte 1 of the
  // next line "efgh" with "X\nY" gives "abX" and "Yfgh", an edit of {first, 2, 2}. Without a line
  // break in `text`, front and back are the same string.
  inserted.front().insert(0, lines_[fromLine], 0, fromByte);
  inserted.back().append(lines_[toLine], toByte, std::string::npos);
  Edit edit{fromLine, toLine - fromLine + 1, inserted.size()};
  // Common edits stay within a line: no line moves.
  if (edit.removed == 1 && edit.inserted == 1) {
    lines_[fromLine] = std::move(inserted.front());
    return edit;
  }
  const auto begin = lines_.begin() + static_cast<std::ptrdiff_t>(fromLine);
  lines_.erase(begin, begin + static_cast<std::ptrdiff_t>(edit.removed));
  // begin() is taken afresh because erase invalidated the earlier iterator.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(fromLine), std::make_move_iterator(inserted.begin()),
                std::make_move_iterator(inserted.end()));
  return edit;
}

}  // namespace lexiprobe::lsp
