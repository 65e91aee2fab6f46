#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "suggest/content_digest.h"
#include "suggest/word_graph.h"

namespace lexiprobe::suggest {

// What ties an index to the dictionary it was made from: the dictionary's
// size and a digest of all its bytes, so that an index beside a dictionary
// rebuilt with other words (even at the same size and counts) is noticed.
struct DictionaryStamp {
  std::uint64_t size = 0;
  ContentDigest::Value digest{};
  bool operator==(const DictionaryStamp& other) const { return size == other.size && digest == other.digest; }
};
// Throws text::InputError when the file cannot be read as a regular file.
DictionaryStamp StampOf(const std::string& dictionaryPath);

// The suggestion index of a dictionary, `NAME.lps` beside `NAME.lpd`:
//
//   header (128 bytes): tag "lexiprobe suggestion index" (32 bytes, NUL
//     padded), u32 version at 32, the dictionary's size (u32 high, u32 low)
//     at 36 and digest (16 bytes) at 44, u32 word count at 60, u32 offsets
//     and sizes of the sections: words at 64, reversed words at 72,
//     frequency classes at 80, capitals at 88; u32 the file's size at 96,
//     the digest of every byte after the header at 100, 12 bytes 0
//   words: a WordGraph of the dictionary's words, whose numbers index the
//     classes and capitals (words that sound alike are found by walking it)
//   reversed words: a WordGraph of each word back to front
//   frequency classes: one byte per word number, higher for commoner
//     words; absent (size 0) when no word's class is known
//   capitals: absent when no list spells a word with capitals; else u32 E,
//     E entries for words of no common pattern (NASA, McDonald), by
//     ascending number: u32 number, u32 and u32 the bits of the capital
//     letters' places, high word first (bit i: byte i); then two bits per
//     word number (bits 2 (n % 4) and up of byte n / 4), its pattern: 0 no
//     capitals, 1 the first letter alone (Tuesday), 2 the letter after the
//     first apostrophe alone (l'Aquila), 3 an entry
//
// All integers big-endian; the same bytes on every platform.
class SuggestionIndex {
 public:
  static constexpr std::uint8_t kMaxClass = 40;
  // The patterns of capitals (see the layout).
  static constexpr unsigned kFirstCapital = 1, kCapitalAfterApostrophe = 2, kOtherCapitals = 3;
  static unsigned CapitalPattern(std::string_view stored, std::uint64_t capitals);
  static constexpr std::size_t kHeaderSize = 128;

  // The index beside a dictionary: `x.lps` for `x.lpd`.
  static std::string PathFor(const std::string& dictionaryPath);
  // The most an index of a dictionary of `dictionarySize` bytes may take:
  // more is not one, and is not read.
  static std::uint64_t SizeLimitFor(std::uint64_t dictionarySize);

  // Reads the file into memory: none when it is missing, not a regular
  // file, too large, damaged, of another version, or made from another
  // dictionary than `stamp`.
  static std::unique_ptr<SuggestionIndex> Read(const std::string& path, const DictionaryStamp& stamp);
  // Holds an image made in memory. Without `checkDigest` only its layout is
  // checked (to try damaged images on the readers).
  static std::unique_ptr<SuggestionIndex> FromImage(std::string image, bool checkDigest = true);

  // The image of an index from its sections (see BuildIndex).
  static std::string Assemble(const DictionaryStamp& stamp, std::uint32_t wordCount, std::string_view words,
                              std::string_view reversedWords, std::string_view classes, std::string_view capitals);

  std::uint32_t wordCount() const { return wordCount_; }
  std::size_t imageSize() const { return image_.size(); }
  // The word numbered `number`, spelled from the graph; empty out of range.
  std::string Word(std::uint32_t number) const { return wordGraph_.Spell(number); }
  // The number of a stored word, when the index holds it.
  std::optional<std::uint32_t> NumberOf(std::string_view stored) const {
    const auto number = wordGraph_.Find(stored);
    if (number && *number >= wordCount_) return std::nullopt;
    return number;
  }
  // The same, words given in order sharing the path walked (see WordGraph).
  std::optional<std::uint32_t> NumberOf(std::string_view stored, WordGraph::Path& path) const {
    const auto number = wordGraph_.Find(stored, path);
    if (number && *number >= wordCount_) return std::nullopt;
    return number;
  }
  std::uint8_t FrequencyClass(std::uint32_t number) const;
  // The places of the capitals of word `number`, `stored`, as its list
  // spells it; 0 for none.
  std::uint64_t Capitals(std::uint32_t number, std::string_view stored) const;
  const WordGraph& words() const { return wordGraph_; }
  const WordGraph& reversedWords() const { return reversedGraph_; }

 private:
  SuggestionIndex() = default;
  bool Open(const DictionaryStamp* stamp, bool checkDigest);

  std::string image_;
  std::uint32_t wordCount_ = 0;
  WordGraph wordGraph_;
  WordGraph reversedGraph_;
  const unsigned char* classes_ = nullptr;
  std::uint32_t classCount_ = 0;
  const unsigned char* capitals_ = nullptr;  // the entries
  std::uint32_t capitalCount_ = 0;
  const unsigned char* patterns_ = nullptr;
  std::uint32_t patternBytes_ = 0;
};

}  // namespace lexiprobe::suggest
