#include "suggest/piece_search.h"

#include <algorithm>

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

namespace {

// A letter as the search compares it: without its accent, unless it stands
// for two (ß), which only ss or itself meets.
unsigned char Plain(unsigned char storedByte) {
  const Folding& fold = FoldOf(storedByte);
  return fold.second ? storedByte : fold.first;
}

}  // namespace

bool PieceSearch::Run(const WordGraph& graph, std::string_view queryText, int maxDistance, std::size_t minLength,
                      std::size_t maxLength, std::size_t nodeBudget, std::vector<PieceHit>& hits) {
  visited_ = 0;
  text_.clear();
  if (graph.empty() || queryText.empty() || queryText.size() > kMaxQuery || maxDistance < 0) return true;
  const auto* query = reinterpret_cast<const unsigned char*>(queryText.data());
  const int n = static_cast<int>(std::min(queryText.size(), maxLength));
  const int low = static_cast<int>(std::max<std::size_t>(minLength, 1));
  if (low > n) return true;
  const int width = n + 1;
  const int k = std::min(maxDistance, 100);
  const int cap = k + 1;
  // ß against ss takes one letter of the entry for two of the query.
  const int maxDepth = n + k + 1;
  rows_.assign(static_cast<std::size_t>(maxDepth + 1) * width, static_cast<std::uint8_t>(cap));
  labels_.assign(static_cast<std::size_t>(maxDepth) + 1, 0);
  frames_.assign(static_cast<std::size_t>(maxDepth) + 1, Frame{});
  for (int j = 0; j <= n; ++j) rows_[j] = static_cast<std::uint8_t>(std::min(j, cap));
  unsigned char plain[kMaxQuery];
  bool twoLetterQuery = false;
  for (int j = 0; j < n; ++j) {
    plain[j] = Plain(query[j]);
    twoLetterQuery = twoLetterQuery || FoldOf(query[j]).second != 0;
  }
  // Cells further than this from the diagonal are out of reach (each ß
  // against ss moves one letter off it; two are allowed for).
  const int band = k + 2;
  std::uint8_t* const rows = rows_.data();
  unsigned char* const labels = labels_.data();
  Frame* const frames = frames_.data();
  frames[0] = Frame{graph.Load(graph.root()), 0};
  const std::size_t firstHit = hits.size();
  int depth = 1;  // of the arcs taken from frames[depth - 1]
  while (depth > 0) {
    Frame& frame = frames[depth - 1];
    if (frame.arc >= frame.state.arcCount) {
      --depth;
      continue;
    }
    if (++visited_ > nodeBudget) break;
    const std::uint32_t arc = frame.arc++;
    const unsigned char c = frame.state.labels[arc];
    const unsigned char below = frame.state.below[arc];
    labels[depth] = c;
    const Folding& fold = FoldOf(c);
    const std::uint8_t* up = &rows[static_cast<std::size_t>(depth - 1) * width];
    const std::uint8_t* up2 = depth >= 2 ? &rows[static_cast<std::size_t>(depth - 2) * width] : nullptr;
    std::uint8_t* row = &rows[static_cast<std::size_t>(depth) * width];
    row[0] = static_cast<std::uint8_t>(std::min(depth, cap));
    int best = row[0];
    int bestSplit = cap + 1;  // over the cells of a first s against the query's ß
    const unsigned char plainLabel = Plain(c);
    const unsigned char before = labels[depth - 1];
    const bool twoLetters = twoLetterQuery || fold.second != 0;
    const int lo = std::max(1, depth - band);
    const int hi = std::min(n, depth + band);
    if (lo > 1) row[lo - 1] = static_cast<std::uint8_t>(cap);
    for (int j = lo; j <= hi; ++j) {
      const unsigned char q = query[j - 1];
      int cost = up[j - 1] + (c == q || plainLabel == plain[j - 1] ? 0 : 1);
      cost = std::min({cost, up[j] + 1, row[j - 1] + 1});
      if (up2 && j >= 2 && c == query[j - 2] && before == q && c != q) cost = std::min(cost, up2[j - 2] + 1);
      if (twoLetters) {
        if (fold.second && j >= 2 && query[j - 2] == fold.first && q == fold.second) {
          cost = std::min<int>(cost, up[j - 2]);
        }
        const Folding& typed = FoldOf(q);
        if (up2 && typed.second && before == typed.first && c == typed.second) cost = std::min<int>(cost, up2[j - 1]);
        if (typed.second && c == typed.first) bestSplit = std::min(bestSplit, cost);
      }
      row[j] = static_cast<std::uint8_t>(std::min(cost, cap));
      best = std::min<int>(best, row[j]);
    }
    if (hi < n) row[hi + 1] = static_cast<std::uint8_t>(cap);  // the next row reads one cell past the band
    if (graph.EndsAtTarget(frame.state, arc)) {
      bool any = false;
      for (int j = std::max(low, lo); j <= hi; ++j) {
        if (row[j] > k) continue;
        hits.push_back(PieceHit{0, static_cast<std::uint8_t>(j), row[j], static_cast<std::uint32_t>(text_.size()),
                                static_cast<std::uint8_t>(depth)});
        any = true;
      }
      if (any) text_.append(reinterpret_cast<const char*>(labels + 1), static_cast<std::size_t>(depth));
    }
    // No word below comes near a beginning short enough.
    const bool tooLong = depth + WordGraph::MinBelow(below) > n + k + 1;
    // An ss in the word for the query's ß is one edit away until its second
    // s: the walk goes one edit further after a first s against a ß alone
    // (from every state, its walks would pass the budget on a long query).
    if ((best <= k || bestSplit <= k + 1) && !tooLong && depth < maxDepth) {
      const WordGraph::State node = graph.Load(graph.Target(frame.state, arc));
      if (node.arcCount > 0) {
        frames[depth] = Frame{node, 0};
        ++depth;
      }
    }
  }
  // Numbered by their letters: the walk does not count the words it passes.
  for (std::size_t h = firstHit; h < hits.size(); ++h) {
    const auto number = graph.Find(Text(hits[h]));
    hits[h].id = number ? *number : graph.wordCount();
  }
  return visited_ <= nodeBudget;
}

}  // namespace lexiprobe::suggest
