#include "suggest/graph_search.h"

#include <algorithm>

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

namespace {

// The most letters that stand for two (ß, æ, œ) the length bounds allow for.
constexpr int kMostFreeFolds = 2;

// Cells `from` to `to` of a row as bits, cell j as bit j; none when
// from > to. 0 <= from, to <= 63.
std::uint64_t CellBits(int from, int to) {
  if (from > to) return 0;
  return (~std::uint64_t{0} >> (63 - (to - from))) << from;
}

// The bytes that stand for two letters, and each byte as a mask: all bits
// for those, none for the rest.
struct TwoLetterBytes {
  unsigned char bytes[256];
  int count = 0;
  std::uint64_t mask[256];
  TwoLetterBytes() {
    for (int b = 0; b < 256; ++b) {
      const bool two = IsTwoLetterFold(static_cast<unsigned char>(b));
      mask[b] = two ? ~std::uint64_t{0} : 0;
      if (two && b >= 0x80) bytes[count++] = static_cast<unsigned char>(b);
    }
  }
};

const TwoLetterBytes& TwoLetters() {
  static const TwoLetterBytes twoLetters;
  return twoLetters;
}

// What an arc brings to its row: the cells a matching label reaches, and
// those a swap, a label that stands for two letters of the query, or a pair
// of labels for a letter of the query that stands for them reach; the cells
// of the band; those a prefix does not hold to its edits, and the last set
// that holds them all.
struct RowMasks {
  std::uint64_t same, swap, pair, typed, cells, unheld;
  int heldAfter;
};

// Works out a row of band + 1 sets from the two above (`kBand`: the band
// known as the code is made, 0 for any; `kFolds`: letters that stand for two
// take part). Returns the number of sets that hold no cell but cell 0.
template <int kBand, bool kFolds>
int WorkOutRow(int band, const std::uint64_t* up, const std::uint64_t* up2, std::uint64_t* row, const RowMasks& m) {
  const int last = kBand > 0 ? kBand : band;
  std::uint64_t held = ~std::uint64_t{0};
  // A match from the cell up and left.
  std::uint64_t set = (up[0] << 1) & m.same;
  if (kFolds) set |= ((up[0] << 2) & m.pair) | (up2 ? (up2[0] << 1) & m.typed : 0);
  set &= m.cells;
  row[0] = set;
  int empty = set <= 1;
  if (m.heldAfter == 0) held = m.unheld | set;
  for (int i = 1; i <= last; ++i) {
    // Or an edit more: a substitution, an insertion, a deletion, a swap.
    const std::uint64_t fewer = up[i - 1];
    std::uint64_t next = ((up[i] << 1) & m.same) | (fewer << 1) | fewer | (set << 1);
    if (m.swap) next |= (up2[i - 1] << 2) & m.swap;
    if (kFolds) next |= ((up[i] << 2) & m.pair) | (up2 ? (up2[i] << 1) & m.typed : 0);
    set = next & m.cells & held;
    row[i] = set;
    empty += set <= 1;
    if (i == m.heldAfter) held = m.unheld | set;
  }
  return empty;
}

}  // namespace

void GraphSearch::Emit(int distance, const unsigned char* bytes, std::size_t length, std::vector<SearchHit>& hits) {
  if (length > 255) return;
  hits.push_back(SearchHit{static_cast<std::uint8_t>(distance), static_cast<std::uint32_t>(text_.size()),
                           static_cast<std::uint8_t>(length)});
  text_.append(reinterpret_cast<const char*>(bytes), length);
}

// A row of the edit table is kept as one bit set per number of edits: set i
// holds the cells that need at most i (cell j, bit j: the first j letters of
// the query against the string walked). An arc's row comes from the rows
// above by a few shifts and masks a set, whatever the query's length.
bool GraphSearch::Run(const WordGraph& graph, std::string_view queryText, int maxDistance, std::size_t arcBudget,
                      std::vector<SearchHit>& hits, int prefixLength, int prefixErrors) {
  visited_ = 0;
  text_.clear();
  if (graph.empty() || queryText.size() > kMaxQuery || maxDistance < 0) return true;
  const auto* query = reinterpret_cast<const unsigned char*>(queryText.data());
  const int n = static_cast<int>(queryText.size());
  const int k = std::min(maxDistance, 100);
  const TwoLetterBytes& twoLetterBytes = TwoLetters();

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
      for (int t = 0; t < twoLetterBytes.count; ++t) {
        const Folding& g = FoldOf(twoLetterBytes.bytes[t]);
        if (g.first == query[j] && g.second == query[j + 1]) {
          ++slack;
          break;
        }
      }
    }
  }
  // The cells right of each byte's places in the query: exactly, and as a
  // plain letter (accents off); the walk tests an arc's label against the
  // whole band with these.
  std::uint64_t exact[256] = {};
  std::uint64_t plainAt[256] = {};
  bool twoLetterQuery = false;
  for (int j = 0; j < n; ++j) {
    exact[query[j]] |= std::uint64_t{2} << j;
    if (plain[j] != 0) {
      plainAt[plain[j]] |= std::uint64_t{2} << j;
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
  const int levels = band + 1;  // bit sets 0 to band
  const int maxDepth = n + band;
  const std::size_t depths = static_cast<std::size_t>(maxDepth) + 1;

  // What an arc's label matches: exactly or as a plain letter; and what may
  // keep a cell in reach where only a match can (a letter that stands for
  // two keeps every cell).
  std::uint64_t sameAs[256];
  std::uint64_t keeps[256];
  // Whether an arc's row takes letters that stand for two into account.
  bool folds[256];
  for (int b = 0; b < 256; ++b) {
    const Folding& fold = FoldOf(static_cast<unsigned char>(b));
    sameAs[b] = exact[b] | (fold.second ? 0 : plainAt[fold.first]);
    keeps[b] = sameAs[b] | twoLetterBytes.mask[b];
    folds[b] = twoLetterQuery || fold.second != 0;
  }

  // Within the prefix a cell may hold at most the prefix's edits: a set
  // above that many keeps there only the cells of that set.
  const bool limited = prefixErrors >= 0;
  const int heldAfter = limited ? prefixErrors : levels;
  const std::uint64_t unheld = ~CellBits(0, std::max(0, std::min(prefixLength, n)));
  // A cell at or above `spent` has nothing to give the cell right of it or
  // below it but what a matching label brings: the most either may hold and
  // still be in reach. As bits: the cells below it, by set.
  auto limitAt = [&](int j) { return limited && j <= prefixLength ? prefixErrors : cap; };
  spentBelow_.assign(static_cast<std::size_t>(levels), 0);
  for (int j = 0; j <= n; ++j) {
    const int spent = std::min(band, limitAt(std::min(j + 1, n)));
    for (int i = 0; i < spent; ++i) spentBelow_[i] |= std::uint64_t{1} << j;
  }
  const std::uint64_t* const spentBelow = spentBelow_.data();

  // Each depth's band of cells worth working out, cell 0 among them while
  // the depth is within the band; the band without it; and cell 0's value.
  depths_.assign(depths, Depth{});
  for (int d = 0; d <= maxDepth; ++d) {
    const int lo = std::max(1, d - band), hi = std::min(n, d + band);
    Depth& at = depths_[d];
    at.inBand = CellBits(lo, hi);
    at.cells = at.inBand | (d <= band ? 1 : 0);
    at.restLo = n - hi;
    at.restHi = n - lo;
    at.zero = static_cast<std::uint8_t>(d <= band && !(limited && d > prefixErrors) ? d : cap);
  }
  const Depth* const depthAt = depths_.data();

  rows_.assign(depths * levels, 0);
  labels_.assign(depths, 0);
  std::uint64_t* const rows = rows_.data();
  for (int i = 0; i <= band; ++i) {
    std::uint64_t set = CellBits(0, std::min(n, i));
    if (i > heldAfter) set &= unheld | rows[heldAfter];
    rows[i] = set;
  }
  // The swap of the letters either side of the prefix's end skips the capped
  // cell of a row: it lands two rows down from the row above. A row from
  // which it is in reach keeps the arc below it that the swap takes first,
  // the query's letter after the prefix.
  const bool prefixSwap = limited && prefixLength >= 1 && prefixLength <= n && band >= 1;
  const int swapFirst = prefixSwap && prefixLength < n ? query[prefixLength] : -1;
  auto boundaryOf = [&](const std::uint64_t* row) { return prefixSwap && (row[band - 1] >> (prefixLength - 1) & 1); };

  // The query's letters that stand for two, by position.
  int twoAt[kMaxQuery];
  int twoCount = 0;
  for (int j = 0; j < n; ++j) {
    if (plain[j] == 0) twoAt[twoCount++] = j;
  }

  frames_.assign(depths, Frame{});
  frames_[0] = Frame{graph.Load(graph.root()), 0, false, boundaryOf(rows), false, 0, 0};
  unsigned char* const labels = labels_.data();
  Frame* const frames = frames_.data();
  std::size_t visited = 0;
  int depth = 1;  // of the arcs taken from frames[depth - 1]
  while (depth > 0) {
    Frame& frame = frames[depth - 1];
    const Depth& at = depthAt[depth];
    const std::uint64_t inBand = at.inBand;
    const std::uint64_t* const up = &rows[static_cast<std::size_t>(depth - 1) * levels];
    const std::uint64_t* const up2 = depth >= 2 ? up - levels : nullptr;
    if (frame.skipping) {
      // Every edit spent above: an arc is passed over unless its label
      // matches the query right of a cell in reach, makes a swap with the
      // label above from one, stands for two letters, or begins the swap at
      // the prefix's end.
      const std::uint64_t matchBand = (up[band] << 1) & inBand;
      const std::uint64_t swapBand = up2 ? frame.exactAbove & (up2[band] << 2) & inBand : 0;
      const int kept = frame.boundary ? swapFirst : -1;
      const unsigned char* const arcLabels = frame.state.labels;
      const std::uint32_t arcCount = frame.state.arcCount;
      std::uint32_t arc = frame.arc;
      while (arc < arcCount && ((keeps[arcLabels[arc]] & matchBand) | ((exact[arcLabels[arc]] << 1) & swapBand)) == 0 &&
             arcLabels[arc] != kept) {
        ++arc;
      }
      visited += arc - frame.arc;
      frame.arc = arc;
      if (visited > arcBudget) {
        visited_ = arcBudget + 1;
        return false;
      }
    }
    if (frame.arc >= frame.state.arcCount) {
      --depth;
      continue;
    }
    if (++visited > arcBudget) {
      visited_ = visited;
      return false;
    }
    const std::uint32_t arc = frame.arc++;
    const unsigned char c = frame.state.labels[arc];
    const unsigned char below = frame.state.below[arc];
    const Folding& fold = FoldOf(c);
    // The cells a matching label reaches, and those a swap of it and the
    // label above reaches.
    const unsigned char before = labels[depth - 1];
    const std::uint64_t same = sameAs[c];
    const std::uint64_t swapCells = (exact[c] << 1) & frame.exactAbove;
    const bool twoLetters = folds[c];
    const bool swapInBand = (swapCells & inBand) != 0;
    // The swap at the prefix's end goes on through this arc whatever its row
    // (through every arc where letters may stand for two).
    const bool boundary = frame.boundary && (c == swapFirst || twoLetterQuery);
    // Every cell above spent, cell 0 among them while the walk is shallow
    // (its next value is out of reach too): only a match or a swap from a
    // cell in reach, or the prefix's end, keeps a cell of this row in reach,
    // at any depth.
    if (frame.spent && !twoLetters && !boundary) {
      const bool matchInReach = (same & (up[band] << 1) & inBand) != 0;
      if (!matchInReach && (!up2 || (swapCells & (up2[band] << 2) & inBand) == 0)) continue;
    }
    // What is left below the target, against what is left of the query.
    const int minBelow = WordGraph::MinBelow(below), maxBelow = WordGraph::MaxBelow(below);
    // The least the lengths below add to a cell of the band.
    const int leastGap = std::max(0, std::max(minBelow - at.restHi, at.restLo - maxBelow));
    // No cell of the row can hold less than the least of the row above (or
    // of the one above that, plus the swap): when the lengths below add too
    // much to that, the row is not worked out.
    if (!twoLetters) {
      int least = frame.least;
      if (swapInBand) least = std::min(least, frames[depth - 2].least + 1);
      if (least + leastGap > band && !boundary) continue;
    }
    // The target is read only if the walk goes on to it; asked for now, it
    // comes while the row is worked out.
    graph.Prefetch(frame.state, arc);
    labels[depth] = c;
    std::uint64_t* row = &rows[static_cast<std::size_t>(depth) * levels];
    // A label that stands for the query's two letters takes the cell two
    // left for nothing; so does a pair of labels for a letter of the query
    // that stands for them, from two rows up.
    std::uint64_t pairCells = 0, typedCells = 0;
    if (twoLetters) {
      if (fold.second) pairCells = (exact[fold.first] << 1) & exact[fold.second];
      if (up2) {
        for (int t = 0; t < twoCount; ++t) {
          const Folding& typed = FoldOf(query[twoAt[t]]);
          if (before == typed.first && c == typed.second) typedCells |= std::uint64_t{2} << twoAt[t];
        }
      }
    }
    const RowMasks masks{same, swapCells, pairCells, typedCells, at.cells, unheld, heldAfter};
    int least;  // of the band's cells (cell 0 left out): the sets without one
    if (twoLetters) {
      least = WorkOutRow<0, true>(band, up, up2, row, masks);
    } else {
      switch (band) {
        case 1: least = WorkOutRow<1, false>(band, up, up2, row, masks); break;
        case 2: least = WorkOutRow<2, false>(band, up, up2, row, masks); break;
        case 3: least = WorkOutRow<3, false>(band, up, up2, row, masks); break;
        default: least = WorkOutRow<0, false>(band, up, up2, row, masks); break;
      }
    }
    const int zero = at.zero;
    // In reach when some cell, with what the lengths below add at least, is
    // within the band (or the swap at the prefix's end is).
    bool reach = boundary || (depth <= band && zero + std::max({0, minBelow - n, n - maxBelow}) <= band);
    if (!reach && least + leastGap <= band) {
      for (int i = least; i <= band && !reach; ++i) {
        const int gap = band - i;
        reach = (row[i] & CellBits(std::max(1, n - maxBelow - gap), std::min(n, n - minBelow + gap))) != 0;
      }
    }
    if (graph.EndsAtTarget(frame.state, arc)) {
      for (int i = 0; i <= k; ++i) {
        if (row[i] >> n & 1) {
          Emit(i, labels + 1, depth, hits);
          break;
        }
      }
    }
    if (reach && depth < maxDepth) {
      const WordGraph::State node = graph.Load(graph.Target(frame.state, arc));
      if (node.arcCount > 0) {
        bool allSpent = true;
        for (int i = 0; i < band && allSpent; ++i) allSpent = (row[i] & spentBelow[i]) == 0;
        const bool skipping = allSpent && !twoLetterQuery && n > 0;
        frames[depth] = Frame{node, 0, allSpent, boundaryOf(row), skipping, std::min(least, zero), exact[c]};
        ++depth;
      }
    }
  }
  visited_ = visited;
  return true;
}

}  // namespace lexiprobe::suggest
