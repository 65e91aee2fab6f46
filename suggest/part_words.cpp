/*
 * Finds an index's words near the beginning or end of a text, and counts a graph's words under a
 * prefix. Ends are searched as beginnings: the text is reversed, matched in the graph of reversed
 * words, and the hits are turned back into the index's own numbers.
 */
#include "suggest/part_words.h"

#include <algorithm>

namespace lexiprobe::suggest {

void IndexedPartWords::NearBeginning(std::string_view text, int maxDistance, std::size_t minLength,
                                     std::size_t maxLength, std::size_t& budget, std::vector<PieceHit>& hits) {
  pieces_.Run(index_.words(), text, maxDistance, minLength, maxLength, budget, hits);
  // The min keeps the unsigned budget from wrapping below zero should more nodes be counted than
  // were left.
  budget -= std::min(budget, pieces_.visited());
}

void IndexedPartWords::NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                               std::size_t& budget, std::vector<PieceHit>& hits) {
  reversed_.assign(text.rbegin(), text.rend());
  const std::size_t first = hits.size();
  pieces_.Run(index_.reversedWords(), reversed_, maxDistance, minLength, maxLength, budget, hits);
  budget -= std::min(budget, pieces_.visited());
  // Numbered as the words themselves are, not as the reversed graph has them.
  std::string word;
  // Hits below `first` stay as they were; later ones close up in place over those whose word has
  // no number.
  std::size_t kept = first;
  for (std::size_t h = first; h < hits.size(); ++h) {
    const std::string_view back = pieces_.Text(hits[h]);
    word.assign(back.rbegin(), back.rend());
    const auto number = index_.NumberOf(word);
    if (!number) continue;
    hits[kept] = hits[h];
    hits[kept++].id = *number;
  }
  hits.resize(kept);
}

std::size_t EntriesBelow(const WordGraph& graph, std::string_view key) {
  if (graph.empty()) return 0;
  WordGraph::State state = graph.Load(graph.root());
  // An empty key leaves this total standing; otherwise the count of the last state reached
  // replaces it.
  std::uint32_t words = graph.wordCount();
  for (const char c : key) {
    const auto label = static_cast<unsigned char>(c);
    std::uint32_t arc = 0;
    while (arc < state.arcCount && state.labels[arc] != label) ++arc;
    if (arc == state.arcCount) return 0;
    state = graph.Load(graph.Target(state, arc));
    words = state.words;
  }
  return words;
}

}  // namespace lexiprobe::suggest
