#include "suggest/trie_search.h"

#include <algorithm>

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

bool TrieSearch::Run(const TrieView& trie, std::string_view queryText, int maxDistance, std::size_t nodeBudget,
                     std::vector<SearchHit>& hits, int prefixLength, int prefixErrors) {
  visited_ = 0;
  if (trie.empty() || queryText.size() > kMaxQuery || maxDistance < 0) return true;
  const auto* query = reinterpret_cast<const unsigned char*>(queryText.data());
  const int n = static_cast<int>(queryText.size());
  const int width = n + 1;
  const int k = std::min(maxDistance, 100);

  // The query's letters folded; 0 marks a letter that stands for two.
  unsigned char plain[kMaxQuery];
  // Two-letter folds make lengths differ at no cost; the length bound and
  // the band of cells worth working out allow for as many as the query could
  // take part in.
  int slack = 0;
  for (int j = 0; j < n; ++j) {
    const Folding& f = FoldOf(query[j]);
    plain[j] = f.second ? 0 : f.first;
    if (f.second) ++slack;
    if (j + 1 < n) {
      for (int b = 0x80; b < 0x100; ++b) {
        const Folding& g = FoldOf(static_cast<unsigned char>(b));
        if (g.second && g.first == query[j] && g.second == query[j + 1]) {
          ++slack;
          break;
        }
      }
    }
  }
  const int band = k + slack;
  // Cells hold at most band + 1: any more is as far out of reach.
  const int cap = band + 1;
  const auto out = static_cast<std::uint8_t>(cap);
  const int maxDepth = n + band;
  rows_.assign(static_cast<std::size_t>(maxDepth + 1) * width, out);
  labels_.assign(static_cast<std::size_t>(maxDepth) + 1, 0);
  for (int j = 0; j <= std::min(n, band); ++j) {
    if (prefixErrors < 0 || j > prefixLength || j <= prefixErrors) rows_[j] = static_cast<std::uint8_t>(j);
  }

  const TrieView::Node root = trie.Load(0);
  auto emit = [&](const TrieView::Node& node, int distance) {
    for (std::uint32_t p = node.firstPosting; p < node.postingEnd; ++p) {
      hits.push_back(SearchHit{trie.Posting(p), static_cast<std::uint8_t>(distance)});
    }
  };
  if (n <= k) emit(root, n);

  // ends_[d]: where the children of the node on the path at depth d end.
  // A subtree end that does not lie ahead within its parent's (a damaged
  // file) is taken as the parent's, so the walk always moves forward.
  ends_.assign(static_cast<std::size_t>(maxDepth) + 1, 0);
  ends_[0] = trie.nodeCount();
  std::uint32_t index = 1;
  int depth = 1;
  while (true) {
    while (depth > 0 && index >= ends_[depth - 1]) --depth;
    if (depth == 0) break;
    if (++visited_ > nodeBudget) return false;
    const TrieView::Node node = trie.Load(index);
    const unsigned char c = node.label;
    labels_[depth] = c;
    const std::uint8_t* up = &rows_[static_cast<std::size_t>(depth - 1) * width];
    const std::uint8_t* up2 = depth >= 2 ? &rows_[static_cast<std::size_t>(depth - 2) * width] : nullptr;
    std::uint8_t* row = &rows_[static_cast<std::size_t>(depth) * width];
    const Folding& fold = FoldOf(c);
    const unsigned char cPlain = fold.second ? 0xFF : fold.first;
    const unsigned char before = labels_[depth - 1];
    // What is left below this node, against what is left of the query.
    auto gapFor = [&](int rest) {
      if (rest < node.minBelow) return node.minBelow - rest;
      if (rest > node.maxBelow) return rest - node.maxBelow;
      return 0;
    };
    int best = out;
    if (depth <= band) {
      row[0] = static_cast<std::uint8_t>(std::min(depth, cap));
      if (prefixErrors >= 0 && depth > prefixErrors) row[0] = out;
      best = row[0] + gapFor(n);
    }
    const int lo = std::max(1, depth - band);
    const int hi = std::min(n, depth + band);
    for (int j = lo; j <= hi; ++j) {
      const unsigned char q = query[j - 1];
      int cost = up[j - 1] + ((c == q || cPlain == plain[j - 1]) ? 0 : 1);
      cost = std::min(cost, up[j] + 1);
      cost = std::min(cost, row[j - 1] + 1);
      if (up2 && j >= 2 && c == query[j - 2] && before == q) cost = std::min(cost, up2[j - 2] + 1);
      if (fold.second && j >= 2 && query[j - 2] == fold.first && q == fold.second) {
        cost = std::min<int>(cost, up[j - 2]);
      }
      if (plain[j - 1] == 0 && up2) {
        const Folding& qf = FoldOf(q);
        if (before == qf.first && c == qf.second) cost = std::min<int>(cost, up2[j - 1]);
      }
      if (j <= prefixLength && prefixErrors >= 0 && cost > prefixErrors) cost = cap;
      row[j] = static_cast<std::uint8_t>(std::min(cost, cap));
      best = std::min(best, row[j] + gapFor(n - j));
    }
    if (hi < n) row[hi + 1] = out;  // the next row reads one cell past the band
    // A swap of the letters either side of the prefix's end skips the
    // capped cell of this row: it lands two rows down from the row above.
    if (prefixErrors >= 0 && prefixLength >= 1 && prefixLength <= n) {
      best = std::min(best, up[prefixLength - 1] + 1);
    }
    if (node.firstPosting < node.postingEnd && row[n] <= k) emit(node, row[n]);
    std::uint32_t end = node.subtreeEnd;
    if (end <= index || end > ends_[depth - 1]) end = ends_[depth - 1];
    if (best - slack <= k && depth < maxDepth && index + 1 < end) {
      ends_[depth] = end;
      ++index;
      ++depth;
    } else {
      index = end;
    }
  }
  return true;
}

}  // namespace lexiprobe::suggest
