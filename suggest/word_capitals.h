#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lexiprobe::suggest {

// Where a list spells a word with capitals: bit i for byte i of its
// Windows-1252 form (Tuesday: bit 0, l'Aquila: bit 2).
std::uint64_t CapitalsOf(std::string_view cp1252Word);

// The capitals the word lists give each word, for the index: a word listed
// in small letters too has none, and of several spellings with capitals the
// one with the fewest (lowest bits) is kept. Words are kept by a 64-bit hash
// of their stored form, in an open table: 16 bytes a word with capitals,
// however often the lists repeat it, and nothing for the others.
class WordCapitals {
 public:
  // A word as a list spells it (Windows-1252).
  void Note(std::string_view cp1252Word);
  // The capitals of a stored word; 0 for none.
  std::uint64_t Of(std::string_view stored) const;
  std::size_t size() const { return used_; }

  // For tests: a stored word and its capitals, as Note would keep them.
  void Set(std::string_view stored, std::uint64_t capitals);

 private:
  struct Slot {
    std::uint64_t hash = 0;  // 0: empty
    std::uint64_t capitals = 0;
  };
  static std::uint64_t HashOf(std::string_view stored);
  Slot* Find(std::uint64_t hash);
  void Grow();

  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace lexiprobe::suggest
