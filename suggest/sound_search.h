#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/graph_search.h"
#include "suggest/phonetic_key.h"
#include "suggest/word_graph.h"

namespace lexiprobe::suggest {

// Finds the words of a graph whose phonetic keys lie within a number of
// edits (0 or 1) of a key, by walking the words themselves: the key is made
// along the walk, and a branch is left once its settled symbols are out of
// reach. No table of keys is kept.
class SoundSearch {
 public:
  static constexpr std::size_t kMaxKey = 64;

  // Appends the hits (the words, distances of their keys) to `hits`. Follows at most `arcBudget` arcs; false when that
  // ran out first. With `sameFirst`, only the words whose keys begin with the key's first symbol.
  bool Run(const WordGraph& graph, std::string_view key, int maxDistance, std::size_t arcBudget,
           std::vector<SearchHit>& hits, bool sameFirst = false);

  std::string_view Text(const SearchHit& hit) const {
    return std::string_view(text_).substr(hit.textOffset, hit.textLength);
  }
  std::size_t visited() const { return visited_; }

 private:
  struct Frame {
    WordGraph::State state;
    std::uint32_t arc;
    PhoneticKeyMaker::Mark mark;  // where the key stood on reaching the state
  };
  // Extends the key's rows to the settled symbols; the least cell of the
  // last row.
  int RowsFor(std::string_view symbols, std::size_t from);
  int Distance(std::string_view full);

  std::string key_;
  int maxDistance_ = 0;
  bool sameFirst_ = false;
  std::vector<std::uint8_t> rows_;  // row r: the first r symbols against the key
  std::vector<Frame> frames_;
  std::vector<unsigned char> word_;
  PhoneticKeyMaker maker_;
  PhoneticKeyMaker whole_;  // scratch for a word's whole key
  std::string text_;
  std::size_t visited_ = 0;
};

}  // namespace lexiprobe::suggest
