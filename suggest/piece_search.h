#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/word_graph.h"

namespace lexiprobe::suggest {

// A word of a graph near the first `length` bytes of a query: its number
// there (see WordGraph), and where its bytes are in the search's text.
struct PieceHit {
  std::uint32_t id;
  std::uint8_t length;
  std::uint8_t distance;
  std::uint32_t textOffset = 0;
  std::uint8_t textLength = 0;
};

// Finds the words of a graph that lie within a number of edits of some
// beginning of a query, each with every length of that beginning it comes
// near: a compound's first part is one of these for the misspelling, and
// (over the graph of reversed words, with the query reversed) its last part.
// Edits as GraphSearch counts them: an insertion, deletion, substitution or
// swap of neighbours each one; a letter and its accented forms are the same,
// and so are ß and ss. One walk finds them all, leaving out the states
// that come within reach of no beginning of a length asked for.
class PieceSearch {
 public:
  static constexpr std::size_t kMaxQuery = 64;

  // Appends to `hits` the words within `maxDistance` of the query's first
  // `length` bytes, for `minLength` <= length <= `maxLength`. Follows at
  // most `nodeBudget` arcs; false when the budget ran out first.
  bool Run(const WordGraph& graph, std::string_view query, int maxDistance, std::size_t minLength,
           std::size_t maxLength, std::size_t nodeBudget, std::vector<PieceHit>& hits);

  // The bytes of a hit of the last Run.
  std::string_view Text(const PieceHit& hit) const {
    return std::string_view(text_).substr(hit.textOffset, hit.textLength);
  }
  std::size_t visited() const { return visited_; }

 private:
  struct Frame {
    WordGraph::State state;
    std::uint32_t arc;
  };
  std::vector<std::uint8_t> rows_;
  std::vector<unsigned char> labels_;
  std::vector<Frame> frames_;
  std::string text_;
  std::size_t visited_ = 0;
};

}  // namespace lexiprobe::suggest
