/*
 * Builds the minimal automaton from ascending strings and writes the image that WordGraph reads.
 * Add keeps a chain of open states along the last string; when a new string parts from it, the
 * states beyond the shared prefix can gain no more arcs, so Freeze hands them, deepest first, to
 * Register, which finds an equal state or stores a new one. Finish freezes the rest, registers the
 * root, chooses the field width and lays the states out.
 */
#include "suggest/word_graph_builder.h"

#include <algorithm>
#include <stdexcept>

#include "dictformat/big_endian.h"
#include "suggest/word_graph.h"

namespace lexiprobe::suggest {

// The table's size has to be a power of two, since slots are picked with size - 1 as a mask; Grow
// keeps it so by doubling. The path starts with the root's open state.
WordGraphBuilder::WordGraphBuilder() : table_(1024, 0), path_(1) {}

std::uint64_t WordGraphBuilder::HashOf(bool final, const Arc* arcs, std::size_t count) const {
  std::uint64_t hash = final ? 0x9E3779B97F4A7C15u : 0x2545F4914F6CDD1Du;
  for (std::size_t i = 0; i < count; ++i) {
    // The label sits above the 32 bits of the target, so the two never overlap. The hash covers
    // just what Register compares: finality, labels and targets.
    hash = (hash ^ (std::uint64_t{arcs[i].label} << 32 | arcs[i].target)) * 0x100000001B3u;
    hash ^= hash >> 29;
  }
  return hash;
}

void WordGraphBuilder::Grow() {
  std::vector<std::uint32_t> table(table_.size() * 2, 0);
  const std::size_t mask = table.size() - 1;
  for (std::uint32_t entry : table_) {
    if (entry == 0) continue;
    const State& state = states_[entry - 1];
    // Registered states all differ, so moving one needs no comparison, only the next free slot.
    std::size_t at = HashOf(state.final, arcs_.data() + state.firstArc, state.arcCount) & mask;
    while (table[at] != 0) at = (at + 1) & mask;
    table[at] = entry;
  }
  table_.swap(table);
}

std::uint32_t WordGraphBuilder::Register(const OpenState& open) {
  const std::size_t mask = table_.size() - 1;
  std::size_t at = HashOf(open.final, open.arcs.data(), open.arcs.size()) & mask;
  // The probe ends because Grow keeps at least half of the slots empty.
  for (; table_[at] != 0; at = (at + 1) & mask) {
    const State& state = states_[table_[at] - 1];
    if (state.final != open.final || state.arcCount != open.arcs.size()) continue;
    const Arc* arcs = arcs_.data() + state.firstArc;  // a state without arcs may stand past the last
    bool same = true;
    for (std::size_t i = 0; same && i < open.arcs.size(); ++i) {
      // Targets are numbers of states already merged, so equal arcs mean equal sets of suffixes
      // and no deeper comparison is needed.
      same = arcs[i].label == open.arcs[i].label && arcs[i].target == open.arcs[i].target;
    }
    if (same) return table_[at] - 1;
  }
  // The table stores the number plus one, which has to fit in 32 bits.
  if (states_.size() >= 0xFFFFFFFEu) throw std::length_error("word graph too large");
  State state{static_cast<std::uint32_t>(arcs_.size()),
              static_cast<std::uint32_t>(open.arcs.size()),
              0,
              open.final,
              static_cast<unsigned char>(open.final ? 0 : 255),
              0};
  std::uint64_t words = open.final ? 1 : 0;
  for (const Arc& arc : open.arcs) {
    arcs_.push_back(arc);
    const State& target = states_[arc.target];
    words += target.words;
    // Adding 1 to the marker 255 would wrap to 0 and pass for a string ending right here.
    if (target.minBelow == 255) continue;
    state.minBelow = std::min<unsigned char>(state.minBelow, static_cast<unsigned char>(target.minBelow + 1));
    state.maxBelow = std::max<unsigned char>(state.maxBelow, static_cast<unsigned char>(target.maxBelow + 1));
  }
  if (words > 0xFFFFFFFFu) throw std::length_error("word graph too large");
  state.words = static_cast<std::uint32_t>(words);
  states_.push_back(state);
  // The state has just been appended, so the size is its number plus one, as the table wants it.
  table_[at] = static_cast<std::uint32_t>(states_.size());
  if (states_.size() * 2 > table_.size()) Grow();
  return static_cast<std::uint32_t>(states_.size() - 1);
}

// `depth` must be at least 1, and deeper open states must be frozen already: Register hashes the
// targets, and the last arc's target is a placeholder until its child has been registered.
void WordGraphBuilder::Freeze(std::size_t depth) {
  const std::uint32_t state = Register(path_[depth]);
  path_[depth].arcs.clear();
  path_[depth].final = false;
  path_[depth - 1].arcs.back().target = state;
}

bool WordGraphBuilder::Add(std::string_view string) {
  if (finished_ || string.empty() || string.size() > kMaxLength) return false;
  std::size_t common = 0;
  const std::size_t shorter = std::min(string.size(), last_.size());
  while (common < shorter && string[common] == last_[common]) ++common;
  // Equal, a prefix of the last (so below it), or below it at `common`.
  if (common == string.size() || (common < last_.size() && static_cast<unsigned char>(string[common]) <
                                                               static_cast<unsigned char>(last_[common]))) {
    return false;
  }
  // With "hand" before "haus", 2 bytes are shared: depths 4 and 3 are frozen, and the state after
  // "ha" stays open to take the arc "u".
  for (std::size_t depth = last_.size(); depth > common; --depth) Freeze(depth);
  if (path_.size() < string.size() + 1) path_.resize(string.size() + 1);
  for (std::size_t depth = common; depth < string.size(); ++depth) {
    path_[depth].arcs.push_back(Arc{static_cast<unsigned char>(string[depth]), 0});
  }
  path_[string.size()].final = true;
  last_.assign(string);
  ++count_;
  return true;
}

std::string WordGraphBuilder::Finish() {
  if (!finished_) {
    for (std::size_t depth = last_.size(); depth > 0; --depth) Freeze(depth);
    root_ = Register(path_[0]);
    finished_ = true;
    table_ = {};
    path_ = {};
  }
  // States breadth first from the root: the few near it, which every walk
  // goes through, lie together and stay in the cache.
  std::vector<std::uint32_t> order;
  order.reserve(states_.size());
  {
    std::vector<bool> placed(states_.size(), false);
    order.push_back(root_);
    placed[root_] = true;
    // The list grows while it is read, so it doubles as the queue of the breadth-first walk.
    for (std::size_t next = 0; next < order.size(); ++next) {
      const State& state = states_[order[next]];
      for (std::uint32_t a = 0; a < state.arcCount; ++a) {
        const std::uint32_t target = arcs_[state.firstArc + a].target;
        if (!placed[target]) {
          placed[target] = true;
          order.push_back(target);
        }
      }
    }
  }
  // Offsets with 3-byte fields (the top bit of a target says whether a
  // string ends there), or 4 when they do not fit.
  auto layOut = [&](std::size_t width, std::vector<std::uint32_t>* offsets) {
    // Without `offsets` this only measures. The width changes the size of every state, so offsets
    // can be recorded only after it is settled.
    std::uint64_t at = WordGraph::kHeaderSize;
    for (const std::uint32_t i : order) {
      if (offsets) (*offsets)[i] = static_cast<std::uint32_t>(at);
      const std::uint64_t arcs = states_[i].arcCount;
      // At width 3, a state with two arcs takes 1 + 3 + 2 * 5 = 14 bytes.
      at += 1 + (arcs >= 0xFF ? 1 : 0) + width + arcs * (2 + width);
    }
    return at;
  };
  std::size_t width = 3;
  // At width 3 an offset has 23 bits beside the end flag, while a string count may use all 24.
  if (layOut(3, nullptr) >= (1u << 23) || count_ >= (1u << 24)) width = 4;
  std::vector<std::uint32_t> offsets(states_.size(), 0);
  const std::uint64_t size = layOut(width, &offsets);
  if (size >= 0x80000000u) throw std::length_error("word graph too large");
  std::string image(static_cast<std::size_t>(size), '\0');
  auto* out = reinterpret_cast<unsigned char*>(image.data());
  WriteBigEndian(out, offsets[root_], 4);
  WriteBigEndian(out + 4, count_, 4);
  out[8] = static_cast<unsigned char>(width);
  const int w = static_cast<int>(width);
  const std::uint32_t endsHere = width == 3 ? 0x800000u : 0x80000000u;
  for (const std::uint32_t i : order) {
    const State& state = states_[i];
    unsigned char* at = out + offsets[i];
    *at++ = static_cast<unsigned char>(std::min<std::uint32_t>(state.arcCount, 0xFF));
    if (state.arcCount >= 0xFF) *at++ = static_cast<unsigned char>(state.arcCount - 0xFF);
    WriteBigEndian(at, state.words, w);
    at += width;
    const Arc* arcs = arcs_.data() + state.firstArc;  // a state without arcs may stand past the last
    const std::uint32_t n = state.arcCount;
    for (std::uint32_t a = 0; a < n; ++a) {
      const State& target = states_[arcs[a].target];
      const int minBelow = target.minBelow == 255 ? 0 : target.minBelow;
      at[a] = arcs[a].label;
      // The shortest length is clipped to 3 bits and the longest to 5: 2 and 9 are stored as 2 *
      // 32 + 9 = 73.
      at[n + a] = static_cast<unsigned char>(std::min(minBelow, 7) << 5 | std::min<int>(target.maxBelow, 31));
      WriteBigEndian(at + 2 * n + width * a, offsets[arcs[a].target] | (target.final ? endsHere : 0), w);
    }
  }
  // From here on stateCount and arcCount return 0, while count still gives the number of strings.
  states_ = {};
  arcs_ = {};
  return image;
}

}  // namespace lexiprobe::suggest
