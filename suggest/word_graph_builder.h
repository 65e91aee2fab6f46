#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::suggest {

// Makes a WordGraph image in one pass over strings in ascending order: each
// string's suffix states are merged with equal ones already made as soon as
// the next string leaves them, so memory is the graph itself and the states
// along one string, however many strings come.
class WordGraphBuilder {
 public:
  static constexpr std::size_t kMaxLength = 254;

  WordGraphBuilder();

  // False, and the string left out, when it is empty, longer than
  // kMaxLength, or not above the one before.
  bool Add(std::string_view string);
  std::uint32_t count() const { return count_; }
  // The image. The builder is spent, its memory given back.
  std::string Finish();

  // States and arcs made so far, for tests and measurements.
  std::size_t stateCount() const { return states_.size(); }
  std::size_t arcCount() const { return arcs_.size(); }

 private:
  struct Arc {
    unsigned char label;
    std::uint32_t target;
  };
  struct State {
    std::uint32_t firstArc;
    std::uint32_t arcCount;
    std::uint32_t words;
    bool final;
    unsigned char minBelow;  // 255: no string ends below
    unsigned char maxBelow;
  };
  struct OpenState {
    std::vector<Arc> arcs;  // the last one's target is the next open state, until it is frozen
    bool final = false;
  };

  // Merges the open state at `depth` with an equal frozen one, or freezes it
  // as a new one, and points its parent's last arc at the result.
  void Freeze(std::size_t depth);
  std::uint32_t Register(const OpenState& open);
  std::uint64_t HashOf(bool final, const Arc* arcs, std::size_t count) const;
  void Grow();

  std::vector<State> states_;
  std::vector<Arc> arcs_;
  std::vector<std::uint32_t> table_;  // state number + 1, 0 empty; open addressing
  std::vector<OpenState> path_;       // path_[d]: the open state after d bytes of last_
  std::string last_;
  std::uint32_t count_ = 0;
  std::uint32_t root_ = 0;
  bool finished_ = false;
};

}  // namespace lexiprobe::suggest
