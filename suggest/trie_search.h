#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "suggest/word_trie.h"

namespace lexiprobe::suggest {

struct SearchHit {
  std::uint32_t id;
  std::uint8_t distance;
};

// Finds the trie's entries within a number of edits of a word: insertions,
// deletions, substitutions and swaps of neighbours each count one; a letter
// and its accented forms are the same, and so are ß and ss, æ and ae,
// œ and oe. The walk leaves out every subtree that cannot come within reach,
// by the edits already needed and the lengths of the entries below.
class TrieSearch {
 public:
  static constexpr std::size_t kMaxQuery = 64;

  // Appends the hits to `hits`. Visits at most `nodeBudget` nodes; returns
  // false when the budget ran out first (the hits are then a part).
  //
  // With `prefixErrors` >= 0, only the ways of matching that spend at most
  // that many edits on the first `prefixLength` letters of the query count.
  // A word within k edits spends 0 or 1 of them on the first half of the
  // query, or none on the second: three such walks, one over a trie of the
  // reversed words, find every word a full walk finds, visiting far fewer
  // nodes, since the walk branches little while the prefix holds.
  bool Run(const TrieView& trie, std::string_view query, int maxDistance, std::size_t nodeBudget,
           std::vector<SearchHit>& hits, int prefixLength = 0, int prefixErrors = -1);

  std::size_t visited() const { return visited_; }

 private:
  std::vector<std::uint8_t> rows_;
  std::vector<unsigned char> labels_;
  std::vector<std::uint32_t> ends_;
  std::size_t visited_ = 0;
};

}  // namespace lexiprobe::suggest
