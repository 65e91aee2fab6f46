/*
 * Translates between a string and its rank in the sorted set, reading the automaton in place. Open
 * takes the header's fields; Find then walks from the root, adding the string counts of the arcs
 * it passes over, and Spell spends a number on those same counts to recover the string. The second
 * Find records its walk in a Path, so that the next lookup resumes where the two strings part.
 */
#include "suggest/word_graph.h"

#include <algorithm>

#include "dictformat/big_endian.h"

namespace lexiprobe::suggest {

namespace {

// No string is longer: a longer walk is a damaged image going round.
constexpr std::size_t kMaxStringLength = 255;

}  // namespace

// A failed call leaves the graph empty, whatever it held before. Only the header is checked here;
// state offsets are checked by Load as each state is reached.
bool WordGraph::Open(const unsigned char* data, std::size_t size) {
  *this = WordGraph();
  if (size < kHeaderSize || (data[8] != 3 && data[8] != 4)) return false;
  data_ = data;
  size_ = size;
  root_ = ReadBigEndian32(data);
  wordCount_ = ReadBigEndian32(data + 4);
  width_ = data[8];
  offsetMask_ = width_ == 3 ? 0x7FFFFFu : 0x7FFFFFFFu;
  return true;
}

std::optional<std::uint32_t> WordGraph::Find(std::string_view word) const {
  if (empty() || word.empty() || word.size() > kMaxStringLength) return std::nullopt;
  std::uint32_t number = 0;
  State state = Load(root_);
  for (std::size_t i = 0; i < word.size(); ++i) {
    const auto label = static_cast<unsigned char>(word[i]);
    // Among "a", "ab" and "b", looking up "b" passes the arc "a" with its 2 strings, so its number
    // is 2.
    std::uint32_t arc = 0;
    while (arc < state.arcCount && state.labels[arc] < label) number += Load(Target(state, arc++)).words;
    if (arc == state.arcCount || state.labels[arc] != label) return std::nullopt;
    const bool ends = EndsAtTarget(state, arc);
    if (i + 1 == word.size()) {
      if (!ends || number >= wordCount_) return std::nullopt;
      return number;
    }
    if (ends) ++number;  // the shorter string comes first
    state = Load(Target(state, arc));
  }
  return std::nullopt;
}

std::optional<std::uint32_t> WordGraph::Find(std::string_view word, Path& path) const {
  if (empty() || word.empty() || word.size() > kMaxStringLength) return std::nullopt;
  if (path.states.empty() || path.states[0] != root_) {
    path.walked.clear();
    path.states.assign(1, root_);
    path.numbers.assign(1, 0);
  }
  // The last byte is looked up again: whether a string ends there is the arc's.
  std::size_t i = 0;
  const std::size_t shared = std::min(path.walked.size(), word.size() - 1);
  while (i < shared && path.walked[i] == word[i]) ++i;
  // All three are cut together, keeping one state and one number more than bytes: after "haus", a
  // lookup of "hand" keeps 2 bytes and 3 states.
  path.walked.resize(i);
  path.states.resize(i + 1);
  path.numbers.resize(i + 1);
  std::uint32_t number = path.numbers[i];
  State state = Load(path.states[i]);
  for (; i < word.size(); ++i) {
    const auto label = static_cast<unsigned char>(word[i]);
    std::uint32_t arc = 0;
    while (arc < state.arcCount && state.labels[arc] < label) number += Load(Target(state, arc++)).words;
    if (arc == state.arcCount || state.labels[arc] != label) return std::nullopt;
    const bool ends = EndsAtTarget(state, arc);
    const std::uint32_t target = Target(state, arc);
    // The word's own number is taken before the increment; the path stores the incremented one,
    // which longer strings start from.
    const std::uint32_t found = number;
    if (ends) ++number;  // the shorter string comes first
    path.walked += word[i];
    path.states.push_back(target);
    path.numbers.push_back(number);
    if (i + 1 == word.size()) {
      if (!ends || found >= wordCount_) return std::nullopt;
      return found;
    }
    state = Load(target);
  }
  return std::nullopt;
}

std::string WordGraph::Spell(std::uint32_t number) const {
  std::string word;
  if (empty() || number >= wordCount_) return word;
  State state = Load(root_);
  while (word.size() < kMaxStringLength) {
    std::uint32_t arc = 0;
    State next;
    for (; arc < state.arcCount; ++arc) {
      next = Load(Target(state, arc));
      // In the set "a", "ab", "b", number 1 is below the 2 strings under "a"; that arc uses up "a"
      // itself, leaving 0, which ends at "ab".
      if (number < next.words) break;
      number -= next.words;
    }
    if (arc == state.arcCount) break;
    word += static_cast<char>(state.labels[arc]);
    if (EndsAtTarget(state, arc)) {
      if (number == 0) return word;
      --number;
    }
    state = next;
  }
  return {};
}

}  // namespace lexiprobe::suggest
