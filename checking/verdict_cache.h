#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "dictformat/layout.h"

namespace lexiprobe::checking {

// The verdicts already reached in a session, by the word's Windows-1252
// bytes: a text repeats its words, and the plug-in's answer for a word does
// not change while its dictionaries stay as they are. Open addressing over
// slots that hold the word itself, so a lookup allocates nothing; the table
// grows with the distinct words up to a bound and then starts over, so
// memory stays bounded whatever the input.
class VerdictCache {
 public:
  static constexpr std::size_t kMaxWordLength = kMaxLookupLength;  // no longer word is looked up
  static constexpr std::size_t kMaxEntries = 1u << 15;

  // The verdict stored for `word`, or -1.
  int Find(std::string_view word) const;
  // Keeps `verdict` (0 to 255) for `word` of at most kMaxWordLength bytes;
  // longer words are not kept.
  void Store(std::string_view word, std::uint8_t verdict);
  void Clear();
  std::size_t size() const { return entries_; }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint8_t length;  // 0: empty
    std::uint8_t verdict;
    char bytes[kMaxWordLength];
  };

  static std::uint32_t Hash(std::string_view word);
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  std::size_t entries_ = 0;
};

}  // namespace lexiprobe::checking
