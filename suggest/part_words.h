#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/piece_search.h"
#include "suggest/suggestion_index.h"

namespace lexiprobe::suggest {

// The words of one part dictionary of a compounding language, near a piece
// of a misspelling: all the compound search asks of an index. Ids are the
// dictionary's own, for Word and FrequencyClass. Each call visits at most
// `budget` trie nodes and takes the ones it visited off it.
class PartWords {
 public:
  virtual ~PartWords() = default;
  // Words within `maxDistance` of the text's first `length` bytes, for
  // `minLength` <= length <= `maxLength`; PieceHit::length says which.
  virtual void NearBeginning(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                             std::size_t& budget, std::vector<PieceHit>& hits) = 0;
  // The same for the text's last `length` bytes.
  virtual void NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                       std::size_t& budget, std::vector<PieceHit>& hits) = 0;
  virtual std::string Word(std::uint32_t id) const = 0;
  virtual std::uint8_t FrequencyClass(std::uint32_t id) const = 0;
};

// How many of a graph's words begin with `key`: over a list's words back to
// front, how many words a last part ends, which says how productive it is.
std::size_t EntriesBelow(const WordGraph& graph, std::string_view key);

// A part dictionary's words through its suggestion index: its word graph
// for beginnings, its graph of reversed words for ends.
class IndexedPartWords : public PartWords {
 public:
  explicit IndexedPartWords(const SuggestionIndex& index) : index_(index) {}

  void NearBeginning(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
                     std::size_t& budget, std::vector<PieceHit>& hits) override;
  void NearEnd(std::string_view text, int maxDistance, std::size_t minLength, std::size_t maxLength,
               std::size_t& budget, std::vector<PieceHit>& hits) override;
  std::string Word(std::uint32_t id) const override { return index_.Word(id); }
  std::uint8_t FrequencyClass(std::uint32_t id) const override { return index_.FrequencyClass(id); }

 private:
  const SuggestionIndex& index_;
  PieceSearch pieces_;
  std::string reversed_;
};

}  // namespace lexiprobe::suggest
