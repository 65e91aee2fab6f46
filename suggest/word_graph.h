#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lexiprobe::suggest {

// A set of byte strings as a minimal acyclic automaton, laid out to be read
// in place: the strings share their prefixes and their suffixes, so its size
// follows how varied the words are, not how many. Each state records how
// many strings its suffixes make, so a string's number (its rank in the set,
// in ascending order of bytes) is the sum of the counts passed on the way to
// it, and a number spells its string by the same counts.
//
//   header: u32 root state's offset, u32 string count, u8 width W (3 or 4),
//     u8 separator (see below; 0 for none), 2 bytes 0
//   states, each: u8 (bit 7: a string ends here; bits 0-6: the arc count,
//     127 meaning 127 plus the u8 after the next byte), u8 lengths (the
//     fewest bytes to a string's end below in the high 3 bits, 7 meaning 7
//     or more; the most in the low 5, 31 meaning no bound), [u8 arc count
//     over 127], W bytes the count of strings below (itself included), the
//     arcs' labels (ascending), the arcs' target offsets (W bytes each)
//
// With a separator, strings are KEY SEPARATOR WORD, and the lengths count to
// the separator: a search matches keys and takes every word below the key.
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
  unsigned char separator() const { return separator_; }
  std::uint32_t root() const { return root_; }

  struct State {
    const unsigned char* labels = nullptr;
    const unsigned char* targets = nullptr;
    std::uint32_t arcCount = 0;
    std::uint32_t words = 0;  // as stored: a damaged image may overstate it
    bool final = false;
    unsigned char minBelow = 0;
    unsigned char maxBelow = kNoMaxBelow;
  };
  // A state that does not lie wholly inside the image loads as one with no
  // arcs and no strings.
  State Load(std::uint32_t offset) const {
    State state;
    if (offset >= size_ || size_ - offset < 2 + width_) return state;
    const unsigned char* at = data_ + offset;
    std::size_t room = size_ - offset - 2;
    std::uint32_t arcs = at[0] & 0x7F;
    const unsigned char lengths = at[1];
    at += 2;
    if (arcs == 0x7F) {
      arcs += at[0];
      ++at;
      --room;
    }
    if (room < width_ || (room - width_) / (width_ + 1) < arcs) return state;
    state.final = (data_[offset] & 0x80) != 0;
    state.words = Field(at);
    state.labels = at + width_;
    state.targets = state.labels + arcs;
    state.arcCount = arcs;
    state.minBelow = lengths >> 5;
    state.maxBelow = (lengths & 31) == 31 ? kNoMaxBelow : lengths & 31;
    return state;
  }
  // `arc` must be below the state's arc count.
  std::uint32_t Target(const State& state, std::uint32_t arc) const { return Field(state.targets + width_ * arc); }

  // The number of `word` among the strings, when the graph holds it.
  std::optional<std::uint32_t> Find(std::string_view word) const;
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
  unsigned char separator_ = 0;
};

}  // namespace lexiprobe::suggest
