#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/suggestion_index.h"

namespace lexiprobe::suggest {

// What the index records of a word besides its letters.
struct WordFacts {
  std::uint8_t frequencyClass = 0;  // 0 unknown, up to SuggestionIndex::kMaxClass
  std::uint64_t capitals = 0;       // the places of the capitals its list spells (bit i: byte i)
};

// The words of an index, given once for each structure made from them:
// `pass` calls `each` with every stored word, in ascending order of bytes
// (a word out of order is left out).
using WordPasses = std::function<void(const std::function<void(std::string_view stored)>& each)>;
using FactsOf = std::function<WordFacts(std::string_view stored)>;

// Writes an index (see SuggestionIndex) in two passes over the words: the
// word graph with the facts by word number as the words come, then the
// reversed words, sorted in a packed buffer that goes once their graph is
// made. Memory is the graphs, the facts and that buffer.
std::string BuildIndex(const WordPasses& words, const FactsOf& facts, const DictionaryStamp& stamp);

// An index of a few words given in any order, in memory (tests, the words
// of a personal list): a word given twice keeps its highest class and the
// spelling with the fewest capitals (polish rather than Polish).
class IndexWriter {
 public:
  void Add(std::string_view stored, std::uint8_t frequencyClass, std::uint64_t capitals = 0);
  std::string Build(const DictionaryStamp& stamp) const;

 private:
  struct Entry {
    std::string stored;
    WordFacts facts;
  };
  std::vector<Entry> words_;
};

}  // namespace lexiprobe::suggest
