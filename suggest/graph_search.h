#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/word_graph.h"

namespace lexiprobe::suggest {

// A string found by a search: how many edits away it is, and where its
// bytes are in the search's text.
struct SearchHit {
  std::uint8_t distance;
  std::uint32_t textOffset;
  std::uint8_t textLength;
};

// Finds the graph's strings within a number of edits of a word: insertions,
// deletions, substitutions and swaps of neighbours each count one; a letter
// and its accented forms are the same, and so are ß and ss, æ and ae,
// œ and oe. The walk leaves out every state that cannot come within reach,
// by the edits already needed and the lengths of the strings below, as its
// arc tells them, without reading the state.
class GraphSearch {
 public:
  // A row of the walk's edit table fits in 64 bits.
  static constexpr std::size_t kMaxQuery = 63;

  // Appends the hits to `hits`. Follows at most `arcBudget` arcs; returns
  // false when the budget ran out first (the hits are then a part).
  //
  // With `prefixErrors` >= 0, only the ways of matching that spend at most
  // that many edits on the first `prefixLength` letters of the query count.
  // A word within k edits spends 0 or 1 of them on the first half of the
  // query, or none on the second: three such walks, one over a graph of the
  // reversed words, find every word a full walk finds, following far fewer
  // arcs, since the walk branches little while the prefix holds.
  bool Run(const WordGraph& graph, std::string_view query, int maxDistance, std::size_t arcBudget,
           std::vector<SearchHit>& hits, int prefixLength = 0, int prefixErrors = -1);

  // The bytes of a hit of the last Run: the string found.
  std::string_view Text(const SearchHit& hit) const {
    return std::string_view(text_).substr(hit.textOffset, hit.textLength);
  }
  std::size_t visited() const { return visited_; }

 private:
  struct Frame {
    WordGraph::State state;
    std::uint32_t arc;
    // Every cell of the state's row at the most it may hold: only a
    // matching label keeps a cell of the next row in reach.
    bool spent;
    bool boundary;             // the swap at the prefix's end goes on below through the next letter of the query
    bool skipping;             // spent, and the arcs that cannot matter are passed over in a run
    int least;                 // the least cell of the state's row
    std::uint64_t exactAbove;  // where the label that led to the state stands in the query (none at the root)
  };
  void Emit(int distance, const unsigned char* bytes, std::size_t length, std::vector<SearchHit>& hits);

  // What each depth of a walk works out.
  struct Depth {
    std::uint64_t cells;   // of the band, cell 0 among them within it
    std::uint64_t inBand;  // the band without cell 0
    int restLo, restHi;    // the query left after the band's last cell and its first
    std::uint8_t zero;     // cell 0's value
  };
  std::vector<std::uint64_t> rows_;  // by depth, a bit set of cells per number of edits
  std::vector<Depth> depths_;
  std::vector<std::uint64_t> spentBelow_;
  std::vector<unsigned char> labels_;
  std::vector<Frame> frames_;
  std::string text_;
  std::size_t visited_ = 0;
};

}  // namespace lexiprobe::suggest
