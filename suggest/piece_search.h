#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "suggest/word_trie.h"

namespace lexiprobe::suggest {

// A trie entry near the first `length` bytes of a query.
struct PieceHit {
  std::uint32_t id;
  std::uint8_t length;
  std::uint8_t distance;
};

// Finds the entries of a trie that lie within a number of edits of some
// beginning of a query, each with every length of that beginning it comes
// near: a compound's first part is one of these for the misspelling, and
// (over the trie of reversed words, with the query reversed) its last part.
// Edits as TrieSearch counts them: an insertion, deletion, substitution or
// swap of neighbours each one; a letter and its accented forms are the same,
// and so are ß and ss. One walk finds them all, leaving out the subtrees
// that come within reach of no beginning of a length asked for.
class PieceSearch {
 public:
  static constexpr std::size_t kMaxQuery = 64;

  // Appends to `hits` the entries within `maxDistance` of the query's first
  // `length` bytes, for `minLength` <= length <= `maxLength`. Visits at most
  // `nodeBudget` nodes; false when the budget ran out first.
  bool Run(const TrieView& trie, std::string_view query, int maxDistance, std::size_t minLength, std::size_t maxLength,
           std::size_t nodeBudget, std::vector<PieceHit>& hits);

  std::size_t visited() const { return visited_; }

 private:
  std::vector<std::uint8_t> rows_;
  std::vector<unsigned char> labels_;
  std::vector<std::uint32_t> ends_;
  std::size_t visited_ = 0;
};

}  // namespace lexiprobe::suggest
