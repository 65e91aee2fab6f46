#include "suggest/sound_search.h"

#include <algorithm>

namespace lexiprobe::suggest {

namespace {

// No word is longer; a deeper walk is a damaged image going round.
constexpr std::size_t kMaxDepth = 48;

}  // namespace

int SoundSearch::RowsFor(std::string_view symbols, std::size_t from) {
  const std::size_t m = key_.size();
  const std::size_t width = m + 1;
  for (std::size_t r = from; r < symbols.size(); ++r) {
    if (rows_.size() < (r + 2) * width) rows_.resize((r + 2) * width);
    const std::uint8_t* up = &rows_[r * width];
    std::uint8_t* row = &rows_[(r + 1) * width];
    row[0] = static_cast<std::uint8_t>(std::min<std::size_t>(r + 1, 255));
    for (std::size_t j = 1; j <= m; ++j) {
      int cost = up[j - 1] + (symbols[r] == key_[j - 1] ? 0 : 1);
      cost = std::min({cost, up[j] + 1, row[j - 1] + 1});
      row[j] = static_cast<std::uint8_t>(std::min(cost, 255));
    }
  }
  if (symbols.empty()) return 0;
  const std::uint8_t* last = &rows_[symbols.size() * width];
  return *std::min_element(last, last + width);
}

int SoundSearch::Distance(std::string_view full) {
  if (maxDistance_ == 0) return full == key_ ? 0 : 1;
  const std::size_t settled = maker_.settled().size();
  RowsFor(full, std::min(settled, full.size()));
  return rows_[full.size() * (key_.size() + 1) + key_.size()];
}

bool SoundSearch::Run(const WordGraph& graph, std::string_view key, int maxDistance, std::size_t arcBudget,
                      std::vector<SearchHit>& hits, bool sameFirst) {
  visited_ = 0;
  text_.clear();
  if (graph.empty() || key.empty() || key.size() > kMaxKey || maxDistance < 0) return true;
  key_.assign(key);
  maxDistance_ = std::min(maxDistance, 3);
  sameFirst_ = sameFirst;
  const std::size_t width = key_.size() + 1;
  rows_.assign(width, 0);
  for (std::size_t j = 0; j < width; ++j) rows_[j] = static_cast<std::uint8_t>(j);
  maker_.Clear();
  word_.assign(kMaxDepth + 1, 0);
  frames_.assign(kMaxDepth + 1, Frame{});
  Frame* const frames = frames_.data();
  unsigned char* const word = word_.data();
  const bool exact = maxDistance_ == 0;
  const std::string_view wanted = key_;
  frames[0] = Frame{graph.Load(graph.root()), 0, maker_.mark()};
  std::size_t visited = 0;
  std::size_t depth = 1;  // of the arcs taken from frames[depth - 1]
  while (depth > 0) {
    Frame& frame = frames[depth - 1];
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
    maker_.Rewind(frame.mark);
    // Within no edits, a letter that cannot give the key's next symbol ends
    // every word below, and the word it ends.
    if (exact && !maker_.MayTake(c, wanted)) continue;
    graph.Prefetch(frame.state, arc);
    const std::size_t before = maker_.settled().size();
    maker_.Add(c);
    maker_.Settle();
    word[depth - 1] = c;
    // The settled symbols out of reach: so is every word below. (Nothing
    // new settled: as in reach as the state above.)
    const std::string_view settled = maker_.settled();
    if (settled.size() != before) {
      if (exact) {
        if (settled.size() > wanted.size() ||
            !std::equal(settled.begin() + before, settled.end(), wanted.begin() + before)) {
          continue;
        }
      } else if ((sameFirst_ && settled[0] != wanted[0]) || RowsFor(settled, before) > maxDistance_) {
        continue;
      }
    }
    // A word ends here: its whole key, unless its letters not yet settled
    // (two symbols each at most) cannot make up what the key lacks.
    if (graph.EndsAtTarget(frame.state, arc) &&
        settled.size() + 2 * maker_.unsettledLetters() + maxDistance_ >= wanted.size()) {
      const std::string_view full = maker_.Finish(whole_);
      const int distance = Distance(full);
      if (distance <= maxDistance_ && (!sameFirst_ || (!full.empty() && full[0] == wanted[0]))) {
        hits.push_back(SearchHit{static_cast<std::uint8_t>(distance), static_cast<std::uint32_t>(text_.size()),
                                 static_cast<std::uint8_t>(depth)});
        text_.append(reinterpret_cast<const char*>(word), depth);
      }
    }
    // Within no edits, the next letter must be able to give the key's next
    // symbol.
    if (exact && !maker_.MayGoOnTo(wanted)) continue;
    if (depth < kMaxDepth) {
      const WordGraph::State node = graph.Load(graph.Target(frame.state, arc));
      if (node.arcCount > 0) frames[depth++] = Frame{node, 0, maker_.mark()};
    }
  }
  visited_ = visited;
  return true;
}

}  // namespace lexiprobe::suggest
