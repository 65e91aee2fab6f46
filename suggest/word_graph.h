#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::suggest {

// A set of byte strings as a minimal acyclic automaton, laid out to be read
// in place: the strings share their prefixes and their suffixes, so its size
// follows how varied the words are, not how many. Each state records how
// many strings its suffixes make, so a string's number (its rank in the set,
// in ascending order of bytes) is the sum of the counts passed on the way to
// it, and a number spells its string by the same counts. An arc carries what
// a search needs to judge the state it leads to (whether a string ends
// there, the lengths below it), so a search reads only the states it enters.
//
//   header: u32 root state's offset, u32 string count, u8 width W (3 or 4),
//     3 bytes 0
//   states, each: u8 arc count (255 meaning 255 plus the u8 after it), W
//     bytes the count of strings below (the state's own included), then its
//     arcs, ascending by label: the labels (u8 each), what lies below each
//     target (u8: the fewest bytes to a string's end in the high 3 bits, 7
//     meaning 7 or more; the most in the low 5, 31 meaning no bound), the
//     targets (W bytes each: the top bit set when a string ends at the
//     target, the rest its offset)
//
// All integers big-endian.
class WordGraph {
 public:
  static constexpr std::size_t kHeaderSize = 12;
  static constexpr unsigned char kNoMaxBelow = 255;

  WordGraph() = default;
  // False when the header is short or its width is neither 3 nor 4.
  bool Open(const unsigned char* data, std::size_t size);

  bool empty() const { return data_ == nullptr; }
  std::uint32_t wordCount() const { return wordCount_; }
  std::uint32_t root() const { return root_; }

  struct State {
    const unsigned char* labels = nullptr;
    const unsigned char* below = nullptr;
    const unsigned char* targets = nullptr;
    std::uint32_t arcCount = 0;
    std::uint32_t words = 0;  // as stored: a damaged image may overstate it
  };
  // A state that does not lie wholly inside the image loads as one with no
  // arcs and no strings.
  State Load(std::uint32_t offset) const {
    State state;
    if (offset >= size_) return state;
    const unsigned char* at = data_ + offset;
    std::size_t room = size_ - offset - 1;
    std::uint32_t arcs = at[0];
    ++at;
    if (arcs == 0xFF) {
      if (room == 0) return state;
      arcs += at[0];
      ++at;
      --room;
    }
    if (room < width_ || room - width_ < std::size_t{arcs} * (width_ + 2)) return state;
    state.words = Field(at);
    state.labels = at + width_;
    state.below = state.labels + arcs;
    state.targets = state.below + arcs;
    state.arcCount = arcs;
    return state;
  }
  // `arc` must be below the state's arc count.
  std::uint32_t Target(const State& state, std::uint32_t arc) const {
    return Field(state.targets + width_ * arc) & offsetMask_;
  }
  // Asks for the target's bytes ahead of reading them (a hint only).
  void Prefetch(const State& state, std::uint32_t arc) const {
#if defined(__GNUC__)
    const std::uint32_t target = Target(state, arc);
    if (target < size_) __builtin_prefetch(data_ + target);
#else
    (void)state;
    (void)arc;
#endif
  }
  bool EndsAtTarget(const State& state, std::uint32_t arc) const { return (state.targets[width_ * arc] & 0x80) != 0; }
  static unsigned char MinBelow(unsigned char below) { return below >> 5; }
  static unsigned char MaxBelow(unsigned char below) { return (below & 31) == 31 ? kNoMaxBelow : below & 31; }

  // The number of `word` among the strings, when the graph holds it.
  std::optional<std::uint32_t> Find(std::string_view word) const;
  // Where the last string looked up with it led: the states passed and the
  // strings before each, so that the next one starts from where the two
  // part. Strings found in order (as a walk finds them) share most of it.
  // A path is of one graph: emptied (no states) before it is used with another.
  struct Path {
    std::string walked;                  // the bytes followed
    std::vector<std::uint32_t> states;   // one more than the bytes: the root first
    std::vector<std::uint32_t> numbers;  // the strings before each of those states
  };
  // The same as Find, taking up `path` and leaving it at `word`'s end (or
  // as far as the graph holds it).
  std::optional<std::uint32_t> Find(std::string_view word, Path& path) const;
  // The string numbered `number`; empty when there is none.
  std::string Spell(std::uint32_t number) const;

 private:
  std::uint32_t Field(const unsigned char* at) const {
    const std::uint32_t high = (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
    return width_ == 3 ? high : (high << 8) | at[3];
  }

  const unsigned char* data_ = nullptr;
  std::size_t size_ = 0;
  std::uint32_t root_ = 0;
  std::uint32_t wordCount_ = 0;
  std::size_t width_ = 3;
  std::uint32_t offsetMask_ = 0x7FFFFF;
};

}  // namespace lexiprobe::suggest
