#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/mapped_file.h"
#include "suggest/word_trie.h"

namespace lexiprobe::suggest {

// What ties an index to the dictionary it was made from: the dictionary's
// size and a hash of its header and index (which name every bucket's place
// and word count), so an index left beside a rebuilt dictionary is noticed.
struct DictionaryStamp {
  std::uint32_t size = 0;
  std::uint32_t hash = 0;
  bool operator==(const DictionaryStamp& other) const { return size == other.size && hash == other.hash; }
};
// Throws cli::InputError when the file cannot be read.
DictionaryStamp StampOf(const std::string& dictionaryPath);

// The suggestion index of a dictionary, `NAME.lps` beside `NAME.lpd`:
//
//   header (96 bytes): tag "lexiprobe suggestion index", u32 version at 32,
//     the dictionary's stamp (u32 size, u32 hash) at 36, u32 word count at 44,
//     then u32 offsets (and sizes) of the sections: word offsets at 48,
//     word bytes at 52 (size 56), frequency classes at 60, word trie at 64
//     (size 68), sound trie at 72 (size 76), reversed word trie at 80
//     (size 84), capitals at 88 (size 92)
//   word offsets: count + 1 u32, where each word's bytes start
//   word bytes: the words as stored in the dictionary, ascending
//   frequency classes: one byte per word, higher for commoner words
//   word trie: the words, each with its id (see TrieView)
//   sound trie: the words' phonetic keys, each with the ids of its words
//   reversed word trie: each word back to front, with its id
//   capitals: the words the word lists spell with capitals (Tuesday, NASA),
//     by ascending id: u32 id, u32 and u32 the bits of the capital letters'
//     places, high word first (bit i: byte i)
//
// All integers big-endian.
class IndexWriter {
 public:
  // A stored word, how common it is (0 unknown, up to kMaxClass) and the
  // places of the capitals its list spells it with (bit i: byte i).
  void Add(std::string_view stored, std::uint8_t frequencyClass, std::uint64_t capitals = 0);
  std::string Build(const DictionaryStamp& stamp) const;

 private:
  struct Entry {
    std::string stored;
    std::uint8_t frequencyClass;
    std::uint64_t capitals;
  };
  std::vector<Entry> words_;
};

class SuggestionIndex {
 public:
  static constexpr std::uint8_t kMaxClass = 40;

  // The index beside a dictionary: `x.lps` for `x.lpd`.
  static std::string PathFor(const std::string& dictionaryPath);

  // Maps the file; empty when there is none, it is damaged, or it belongs
  // to another dictionary than `stamp`.
  static std::unique_ptr<SuggestionIndex> Map(const std::string& path, const DictionaryStamp& stamp);
  // Holds an image made in memory (for a dictionary without an index).
  static std::unique_ptr<SuggestionIndex> FromImage(std::string image);

  std::uint32_t wordCount() const { return wordCount_; }
  // Empty for an id out of range or a damaged entry.
  std::string_view Word(std::uint32_t id) const;
  std::uint8_t FrequencyClass(std::uint32_t id) const;
  // The places of the word's capitals as its list spells it; 0 for none.
  std::uint64_t Capitals(std::uint32_t id) const;
  const TrieView& words() const { return wordTrie_; }
  const TrieView& sounds() const { return soundTrie_; }
  const TrieView& reversedWords() const { return reversedTrie_; }

 private:
  SuggestionIndex() = default;
  bool Open(const unsigned char* data, std::size_t size, const DictionaryStamp* stamp);

  MappedFile mapped_;
  std::string owned_;
  const unsigned char* offsets_ = nullptr;
  const unsigned char* bytes_ = nullptr;
  std::uint32_t bytesSize_ = 0;
  const unsigned char* classes_ = nullptr;
  std::uint32_t wordCount_ = 0;
  TrieView wordTrie_;
  TrieView soundTrie_;
  TrieView reversedTrie_;
  const unsigned char* capitals_ = nullptr;
  std::uint32_t capitalCount_ = 0;
};

}  // namespace lexiprobe::suggest
