#include "suggest/graph_search.h"

#include <algorithm>

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

namespace {

// The most letters that stand for two (ß, æ, œ) the length bounds allow for.
constexpr int kMostFreeFolds = 2;

}  // namespace

void GraphSearch::Emit(int distance, const unsigned char* bytes, std::size_t length, std::vector<SearchHit>& hits) {
  if (length > 255) return;
  hits.push_back(SearchHit{static_cast<std::uint8_t>(distance), static_cast<std::uint32_t>(text_.size()),
                           static_cast<std::uint8_t>(length)});
  text_.append(reinterpret_cast<const char*>(bytes), length);
}

bool GraphSearch::Run(const WordGraph& graph, std::string_view queryText, int maxDistance, std::size_t arcBudget,
                      std::vector<SearchHit>& hits, int prefixLength, int prefixErrors) {
  visited_ = 0;
  text_.clear();
  if (graph.empty() || queryText.size() > kMaxQuery || maxDistance < 0) return true;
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
  // Where each byte stands in the query, as bits by position: exactly, and
  // as a plain letter (accents off); the walk tests an arc's label against
  // the whole band of positions with these.
  std::uint64_t exact[256] = {};
  std::uint64_t plainAt[256] = {};
  bool twoLetterQuery = false;
  for (int j = 0; j < n; ++j) {
    exact[query[j]] |= std::uint64_t{1} << j;
    if (plain[j] != 0) {
      plainAt[plain[j]] |= std::uint64_t{1} << j;
    } else {
      twoLetterQuery = true;
    }
  }
  // A word differs from the query by at most a few such letters in
  // practice; allowing for every one of them (ææææ...) would open the band
  // to the whole query and the walk to every word.
  slack = std::min(slack, kMostFreeFolds);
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
  // The most a cell may hold: the prefix's edits within the prefix.
  int limit[kMaxQuery + 1];
  for (int j = 0; j <= n; ++j) limit[j] = prefixErrors >= 0 && j <= prefixLength ? prefixErrors : cap;
  // A cell at or above this has nothing to give the cell right of it or
  // below it but what a matching label brings: the most either may hold
  // and still be in reach.
  int spent[kMaxQuery + 1];
  for (int j = 0; j <= n; ++j) spent[j] = std::min(band, limit[std::min(j + 1, n)]);

  // What an arc's label matches, by position: exactly or as a plain letter.
  std::uint64_t sameAs[256];
  for (int b = 0; b < 256; ++b) {
    const Folding& fold = FoldOf(static_cast<unsigned char>(b));
    sameAs[b] = exact[b] | (fold.second ? 0 : plainAt[fold.first]);
  }
  // The band of cells worth working out at each depth, as positions and as
  // bits of the query's positions.
  int bandLo[kMaxQuery + kMostFreeFolds + 4];
  int bandHi[kMaxQuery + kMostFreeFolds + 4];
  std::uint64_t bandBits[kMaxQuery + kMostFreeFolds + 4];
  for (int d = 1; d <= maxDepth; ++d) {
    bandLo[d] = std::max(1, d - band);
    bandHi[d] = std::min(n, d + band);
    bandBits[d] = (~std::uint64_t{0} >> (64 - (bandHi[d] - bandLo[d] + 1))) << (bandLo[d] - 1);
  }

  frames_.assign(static_cast<std::size_t>(maxDepth) + 1, Frame{});
  frames_[0] = Frame{graph.Load(graph.root()), 0, false, rows_.data(), 0};
  std::uint8_t* const rows = rows_.data();
  unsigned char* const labels = labels_.data();
  Frame* const frames = frames_.data();
  // The swap at the prefix's end (below) reads the row above directly.
  const bool prefixSwap = prefixErrors >= 0 && prefixLength >= 1 && prefixLength <= n;
  auto boundaryKeeps = [&](const std::uint8_t* up) { return prefixSwap && up[prefixLength - 1] + 1 - slack <= k; };
  int depth = 1;  // of the arcs taken from frames[depth - 1]
  while (depth > 0) {
    Frame& frame = frames[depth - 1];
    if (frame.arc >= frame.state.arcCount) {
      --depth;
      continue;
    }
    if (++visited_ > arcBudget) return false;
    const std::uint32_t arc = frame.arc++;
    const unsigned char c = frame.state.labels[arc];
    const unsigned char below = frame.state.below[arc];
    const Folding& fold = FoldOf(c);
    const unsigned char before = labels[depth - 1];
    // Positions where the label matches the query, and where it and the
    // label above match the query swapped.
    const std::uint64_t same = sameAs[c];
    const std::uint64_t swapped = depth >= 2 ? exact[c] & (exact[before] >> 1) : 0;
    const bool twoLetters = twoLetterQuery || fold.second != 0;
    const int lo = bandLo[depth];
    const int hi = bandHi[depth];
    // Every edit spent above: only a label that matches within the band (or
    // a swap from two rows up) keeps a cell in reach, so most arcs are
    // passed over here, without their row or their target.
    const std::uint64_t inBand = bandBits[depth];
    if (frame.spent && depth > band && !twoLetters) {
      const bool swapKeeps = (swapped & (inBand >> 1)) != 0;
      if ((same & inBand) == 0 && !swapKeeps && !boundaryKeeps(frame.row)) continue;
    }
    // What is left below the target, against what is left of the query.
    const int minBelow = WordGraph::MinBelow(below), maxBelow = WordGraph::MaxBelow(below);
    auto gapFor = [minBelow, maxBelow](int rest) { return std::max({0, minBelow - rest, rest - maxBelow}); };
    // The least the lengths below add to a cell of the band.
    const int restLo = n - hi, restHi = n - lo;
    const int leastGap = restHi < minBelow ? minBelow - restHi : (restLo > maxBelow ? restLo - maxBelow : 0);
    // No cell of the row can hold less than the least of the row above (or
    // of the one above that, plus the swap): when the lengths below add too
    // much to that, the row is not worked out.
    if (!twoLetters) {
      int least = frame.least;
      if (depth >= 2 && (swapped & (inBand >> 1)) != 0) least = std::min(least, frames[depth - 2].least + 1);
      if (least + leastGap > band && !boundaryKeeps(frame.row)) continue;
    }
    // The target is read only if the walk goes on to it; asked for now, it
    // comes while the row is worked out.
    graph.Prefetch(frame.state, arc);
    const std::uint8_t* up = &rows[static_cast<std::size_t>(depth - 1) * width];
    labels[depth] = c;
    const std::uint8_t* up2 = depth >= 2 ? &rows[static_cast<std::size_t>(depth - 2) * width] : nullptr;
    std::uint8_t* row = &rows[static_cast<std::size_t>(depth) * width];
    int best = out;
    if (depth <= band) {
      row[0] = static_cast<std::uint8_t>(std::min(depth, cap));
      if (prefixErrors >= 0 && depth > prefixErrors) row[0] = out;
      best = row[0] + gapFor(n);
    }
    int least = out;  // of the band's cells
    if (!twoLetters && swapped == 0) {
      for (int j = lo; j <= hi; ++j) {
        int cost = up[j - 1] + static_cast<int>(~same >> (j - 1) & 1);
        cost = std::min(cost, up[j] + 1);
        cost = std::min(cost, row[j - 1] + 1);
        if (cost > limit[j]) cost = cap;
        row[j] = static_cast<std::uint8_t>(std::min(cost, cap));
        least = std::min<int>(least, row[j]);
      }
    } else {
      for (int j = lo; j <= hi; ++j) {
        int cost = up[j - 1] + static_cast<int>(~same >> (j - 1) & 1);
        cost = std::min(cost, up[j] + 1);
        cost = std::min(cost, row[j - 1] + 1);
        // Swapped: label == query[j - 2] and the label above == query[j - 1].
        if (j >= 2 && (swapped >> (j - 2) & 1)) cost = std::min(cost, up2[j - 2] + 1);
        if (twoLetters) {
          const unsigned char q = query[j - 1];
          if (fold.second && j >= 2 && query[j - 2] == fold.first && q == fold.second) {
            cost = std::min<int>(cost, up[j - 2]);
          }
          if (plain[j - 1] == 0 && up2) {
            const Folding& qf = FoldOf(q);
            if (before == qf.first && c == qf.second) cost = std::min<int>(cost, up2[j - 1]);
          }
        }
        if (cost > limit[j]) cost = cap;
        row[j] = static_cast<std::uint8_t>(std::min(cost, cap));
        least = std::min<int>(least, row[j]);
      }
    }
    // Each cell with what the lengths below add, unless even the least of
    // them cannot be in reach.
    if (least + leastGap <= band) {
      for (int j = lo; j <= hi; ++j) best = std::min(best, row[j] + gapFor(n - j));
    }
    if (hi < n) row[hi + 1] = out;  // the next row reads one cell past the band
    // A swap of the letters either side of the prefix's end skips the
    // capped cell of this row: it lands two rows down from the row above.
    if (prefixErrors >= 0 && prefixLength >= 1 && prefixLength <= n) {
      best = std::min(best, up[prefixLength - 1] + 1);
    }
    if (row[n] <= k && graph.EndsAtTarget(frame.state, arc)) Emit(row[n], labels + 1, depth, hits);
    if (best - slack <= k && depth < maxDepth) {
      const WordGraph::State node = graph.Load(graph.Target(frame.state, arc));
      if (node.arcCount > 0) {
        bool allSpent = depth > band || row[0] >= spent[0];
        for (int j = lo; j <= hi && allSpent; ++j) allSpent = row[j] >= spent[j];
        if (depth <= band) least = std::min<int>(least, row[0]);
        frames[depth] = Frame{node, 0, allSpent, row, least};
        ++depth;
      }
    }
  }
  return true;
}

}  // namespace lexiprobe::suggest
