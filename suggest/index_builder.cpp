/*
 * Turns words and what is known of each into the bytes of a suggestion index. BuildIndex runs
 * through the words twice: first into a graph in their own order, collecting classes and capitals
 * by word number, then back to front into PackedStrings, which sorts them again for a second
 * graph, as reversing breaks their order. IndexWriter takes words in any order, sorts and merges
 * them, and feeds BuildIndex through two callbacks over one sorted list.
 */
#include "suggest/index_builder.h"

#include <algorithm>
#include <cstring>

#include "dictformat/big_endian.h"
#include "suggest/word_graph_builder.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::size_t kCapitalEntrySize = 12;

// Strings end to end, each after a length byte, kept apart by their first
// byte so that each part is sorted in a buffer of its own (near in memory).
class PackedStrings {
 public:
  // The first byte is not stored, as the part's place in parts_ gives it: "abc" goes to the part
  // of 'a' as length 2, then "bc".
  void Add(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > WordGraphBuilder::kMaxLength) return;
    Part& part = parts_[static_cast<unsigned char>(bytes[0])];
    part.starts.push_back(static_cast<std::uint32_t>(part.bytes.size()));
    part.bytes += static_cast<char>(bytes.size() - 1);
    part.bytes.append(bytes.data() + 1, bytes.size() - 1);
    total_ += bytes.size() + 5;
  }
  // Sorted, each once, into `builder`; the buffers are emptied as they go.
  void Into(WordGraphBuilder& builder) {
    std::string string;
    for (std::size_t first = 0; first < parts_.size(); ++first) {
      Part& part = parts_[first];
      const char* base = part.bytes.data();
      auto rest = [base](std::uint32_t at) {
        return std::string_view(base + at + 1, static_cast<unsigned char>(base[at]));
      };
      // Only the offsets move. Parts are taken by ascending first byte and string_view compares
      // bytes as unsigned, so the whole run comes out ascending.
      std::sort(part.starts.begin(), part.starts.end(),
                [&](std::uint32_t x, std::uint32_t y) { return rest(x) < rest(y); });
      for (std::uint32_t at : part.starts) {
        string.assign(1, static_cast<char>(first));
        string.append(rest(at));
        builder.Add(string);  // a repeat is refused
      }
      part = Part{};
    }
  }
  // No part may pass the 32-bit offsets.
  bool full() const { return total_ > 0xF0000000u; }

 private:
  struct Part {
    std::string bytes;
    std::vector<std::uint32_t> starts;
  };
  std::vector<Part> parts_ = std::vector<Part>(256);
  std::uint64_t total_ = 0;
};

}  // namespace

// `words` is called twice and has to give the same words each time. `facts` may be empty, which
// leaves all facts unknown; otherwise it is asked in the first pass alone.
std::string BuildIndex(const WordPasses& words, const FactsOf& facts, const DictionaryStamp& stamp) {
  // The words, with their facts by number.
  WordGraphBuilder forward;
  std::string classes;
  std::string exceptions;  // capitals of no common pattern
  std::string patterns;    // two bits a word: its capitals' pattern
  bool anyClass = false;
  words([&](std::string_view stored) {
    // A refused word gets no number, so it must leave before anything is appended: byte n of
    // classes belongs to word n.
    if (!forward.Add(stored)) return;
    const std::uint32_t number = forward.count() - 1;
    const WordFacts f = facts ? facts(stored) : WordFacts{};
    const auto frequencyClass = std::min(f.frequencyClass, SuggestionIndex::kMaxClass);
    anyClass = anyClass || frequencyClass != 0;
    classes += static_cast<char>(frequencyClass);
    const unsigned pattern = SuggestionIndex::CapitalPattern(stored, f.capitals);
    if (pattern != 0) {
      if (patterns.size() <= number / 4) patterns.resize(number / 4 + 1, '\0');
      // Word 5 with pattern 2 goes to byte 1 (5 / 4), shifted by 2 (2 * (5 % 4)), which sets 8
      // there.
      patterns[number / 4] = static_cast<char>(patterns[number / 4] | pattern << (2 * (number % 4)));
    }
    if (pattern == SuggestionIndex::kOtherCapitals) {
      unsigned char entry[kCapitalEntrySize];
      // The number, then the upper and lower halves of the mask, 4 bytes each. Entries end up in
      // ascending number, as words are numbered in the order they come.
      WriteBigEndian(entry, number, 4);
      WriteBigEndian(entry + 4, static_cast<std::uint32_t>(f.capitals >> 32), 4);
      WriteBigEndian(entry + 8, static_cast<std::uint32_t>(f.capitals), 4);
      exceptions.append(reinterpret_cast<const char*>(entry), sizeof entry);
    }
  });
  if (!anyClass) classes = {};  // all unknown: none stored
  const std::uint32_t count = forward.count();
  const std::string wordsImage = forward.Finish();

  // Each word back to front.
  std::string reversedImage;
  {
    PackedStrings reversed;
    std::string back;
    std::string last;
    words([&](std::string_view stored) {
      // Only the words the graph took: ascending, each once.
      if (stored.empty() || stored.size() > WordGraphBuilder::kMaxLength || stored <= last || reversed.full()) return;
      last.assign(stored);
      back.assign(stored.rbegin(), stored.rend());
      reversed.Add(back);
    });
    WordGraphBuilder builder;
    reversed.Into(builder);
    reversedImage = builder.Finish();
  }
  std::string capitals;
  if (!patterns.empty()) {
    unsigned char entries[4];
    WriteBigEndian(entries, static_cast<std::uint32_t>(exceptions.size() / kCapitalEntrySize), 4);
    capitals.assign(reinterpret_cast<const char*>(entries), 4);
    capitals += exceptions;
    // patterns grew only as far as the last word with a pattern, so zeros fill it up to two bits
    // for every word: 9 words take 3 bytes.
    patterns.resize((std::size_t{count} + 3) / 4, '\0');
    capitals += patterns;
  }
  return SuggestionIndex::Assemble(stamp, count, wordsImage, reversedImage, classes, capitals);
}

void IndexWriter::Add(std::string_view stored, std::uint8_t frequencyClass, std::uint64_t capitals) {
  words_.push_back(Entry{std::string(stored), WordFacts{frequencyClass, capitals}});
}

std::string IndexWriter::Build(const DictionaryStamp& stamp) const {
  auto words = words_;
  std::sort(words.begin(), words.end(), [](const Entry& a, const Entry& b) { return a.stored < b.stored; });
  auto capitalCount = [](std::uint64_t bits) {
    int n = 0;
    // Each round clears the lowest set bit: 1010 becomes 1000, then 0, so n is 2.
    for (; bits; bits &= bits - 1) ++n;
    return n;
  };
  std::vector<Entry> unique;
  for (auto& word : words) {
    if (!unique.empty() && unique.back().stored == word.stored) {
      WordFacts& kept = unique.back().facts;
      // Class and capitals are chosen apart: class 3 with two capitals and class 1 with none merge
      // into class 3 with none.
      kept.frequencyClass = std::max(kept.frequencyClass, word.facts.frequencyClass);
      if (capitalCount(word.facts.capitals) < capitalCount(kept.capitals)) kept.capitals = word.facts.capitals;
    } else {
      unique.push_back(std::move(word));
    }
  }
  // A cursor in place of a search: it only moves forward, which works because BuildIndex asks in
  // ascending order, and it steps over words the graph refused.
  std::size_t next = 0;
  return BuildIndex(
      [&](const std::function<void(std::string_view)>& each) {
        for (const Entry& entry : unique) each(entry.stored);
      },
      [&](std::string_view stored) {
        // Asked in order, once per word the graph takes.
        while (next < unique.size() && unique[next].stored < stored) ++next;
        return next < unique.size() && unique[next].stored == stored ? unique[next].facts : WordFacts{};
      },
      stamp);
}

}  // namespace lexiprobe::suggest
