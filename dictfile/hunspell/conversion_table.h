#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lexiprobe::hunspell {

// An ICONV or OCONV table. A pattern may start with '_' (only at the start
// of a word) or end with '_' (only at its end); any other '_' stands for a
// space. Each position of a word takes the longest pattern that matches
// there, and the replacement for where it stands, falling back to the
// pattern's unanchored replacement as hunspell does.
class ConversionTable {
 public:
  void Add(std::u32string_view pattern, std::u32string_view replacement);
  bool empty() const { return entries_.empty(); }
  std::u32string Apply(std::u32string_view word) const;

 private:
  // Replacement index: 0 anywhere, 1 at the start, 2 at the end, 3 the whole word.
  struct Entry {
    std::u32string pattern;
    std::u32string replacement[4];
  };
  std::vector<Entry> entries_;
  std::unordered_map<char32_t, std::vector<std::size_t>> byFirst_;  // entries by first character
};

}  // namespace lexiprobe::hunspell
