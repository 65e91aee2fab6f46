#include "suggest/part_words.h"

#include <algorithm>

namespace lexiprobe::suggest {

void IndexedPartWords::NearBeginning(std::string_view text, int maxDistance, std::size_t minLength,
                                     std::size_t maxLength, std::size_t& budget, std::vector<PieceHit>& hits) {
  pieces_.Run(index_.words(), text, maxDistance, minLength, maxLength, budget, hits);
  budget -= std::min(budget, pieces_.visited());
}

void IndexedPartWords::NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                               std::size_t& budget, std::vector<PieceHit>& hits) {
  reversed_.assign(text.rbegin(), text.rend());
  pieces_.Run(index_.reversedWords(), reversed_, maxDistance, minLength, maxLength, budget, hits);
  budget -= std::min(budget, pieces_.visited());
}

std::size_t EntriesBelow(const TrieView& trie, std::string_view key) {
  if (trie.empty()) return 0;
  std::uint32_t index = 0;
  TrieView::Node node = trie.Load(0);
  std::uint32_t end = trie.nodeCount();
  for (char c : key) {
    // The children lie between the node and its subtree's end, each child's
    // subtree ending where the next begins; a damaged end stops the walk.
    std::uint32_t child = index + 1;
    bool found = false;
    while (child < end) {
      const TrieView::Node next = trie.Load(child);
      if (next.label == static_cast<unsigned char>(c)) {
        index = child;
        node = next;
        end = std::min(end, next.subtreeEnd);
        found = true;
        break;
      }
      if (next.subtreeEnd <= child) return 0;
      child = next.subtreeEnd;
    }
    if (!found || index >= end) return 0;
  }
  const std::uint32_t last = trie.Load(end - 1).postingEnd;
  return last > node.firstPosting ? last - node.firstPosting : 0;
}

}  // namespace lexiprobe::suggest
