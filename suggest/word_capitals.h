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
// one with the fewest (lowest bits) is kept. Words are kept by a 40-bit hash
// of their stored form beside their capitals, eight bytes in an open table,
// however often the lists repeat a word, and nothing for the words without
// capitals. Capitals past the 24th byte are not kept.
class WordCapitals {
 public:
  // A word as a list spells it (Windows-1252).
  void Note(std::string_view cp1252Word);
  // The capitals of a stored word; 0 for none.
  std::uint64_t Of(std::string_view stored) const;
  std::size_t size() const {
    Drain();
    return used_;
  }

  // The bytes the table takes, and may take before `notes` more notes are
  // applied: were they all new words, it might grow, and while it grows the
  // old table is held with one twice its size.
  std::uint64_t heldBytes(std::size_t notes) const;

  // For tests: a stored word and its capitals, as Note would keep them.
  void Set(std::string_view stored, std::uint64_t capitals);

 private:
  static constexpr int kCapitalBits = 24;
  // The hash in the high 40 bits, never 0; 0 is an empty slot.
  static std::uint64_t KeyOf(std::string_view stored);
  // The slot of `key`, or the empty one where it would go.
  std::size_t Find(std::uint64_t key) const;
  void Put(std::uint64_t key, std::uint64_t capitals) const;
  void Grow() const;
  // Applies the notes held back, in the order they came.
  void Drain() const;

  // A list's words come by the million, most of them in small letters, and
  // each looks up a slot of a table too large for the caches: the notes are
  // held back a few at a time, so that their slots are asked for together.
  static constexpr std::size_t kHeldNotes = 32;
  struct HeldNote {
    std::uint64_t key;
    std::uint64_t capitals;  // 0: listed in small letters
  };
  mutable std::vector<HeldNote> held_;
  mutable std::vector<std::uint64_t> slots_;  // key | capitals
  mutable std::size_t used_ = 0;
};

}  // namespace lexiprobe::suggest
