#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lexiprobe::suggest {

// How common words are, from a list of `WORD COUNT` lines (UTF-8, any
// case; counts add up when a word comes twice, in any case). Words are
// kept in their stored form, so they meet the dictionary's words exactly.
class WordFrequency {
 public:
  // Throws cli::InputError naming the file and line on a malformed list.
  void Load(const std::string& path);
  void Add(std::string_view cp1252Word, std::uint64_t count);

  // 0 for a word never counted; about two steps for each doubling of the
  // count, at most SuggestionIndex::kMaxClass.
  std::uint8_t ClassOf(std::string_view stored) const;
  std::size_t size() const { return counts_.size(); }

  // How common a compound's part is: the counts of the words it begins
  // (`beginnings`), ends (`endings`), or both, added up. A text seldom holds
  // a part alone, or never does in its joint's form (German "Kriegs"), but
  // its words are made of them. Pieces of fewer than four bytes count
  // only where they stand alone.
  WordFrequency Pieces(bool beginnings, bool endings) const;

 private:
  std::unordered_map<std::string, std::uint64_t> counts_;
};

}  // namespace lexiprobe::suggest
