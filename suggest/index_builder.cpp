#include "suggest/index_builder.h"

#include <algorithm>
#include <cstring>

#include "dictformat/big_endian.h"
#include "suggest/word_graph_builder.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::size_t kCapitalEntrySize = 12;

// Strings end to end, each after a length byte, sorted by their bytes.
class PackedStrings {
 public:
  void Add(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > WordGraphBuilder::kMaxLength) return;
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
    bytes_ += static_cast<char>(bytes.size());
    bytes_.append(bytes.data(), bytes.size());
  }
  // Sorted, each once, into `builder`; the buffer is emptied.
  void Into(WordGraphBuilder& builder) {
    const char* base = bytes_.data();
    auto view = [base](std::uint32_t at) {
      return std::string_view(base + at + 1, static_cast<unsigned char>(base[at]));
    };
    std::sort(starts_.begin(), starts_.end(), [&](std::uint32_t a, std::uint32_t b) { return view(a) < view(b); });
    for (std::uint32_t at : starts_) builder.Add(view(at));  // a repeat is refused
    starts_ = {};
    bytes_ = {};
  }
  bool full() const { return bytes_.size() > 0xF0000000u; }

 private:
  std::string bytes_;
  std::vector<std::uint32_t> starts_;
};

}  // namespace

std::string BuildIndex(const WordPasses& words, const FactsOf& facts, const DictionaryStamp& stamp) {
  // The words, with their facts by number.
  WordGraphBuilder forward;
  std::string classes;
  std::string exceptions;    // capitals other than the first letter alone
  std::string firstCapital;  // a bit per word: its first letter alone is a capital
  bool anyClass = false;
  words([&](std::string_view stored) {
    if (!forward.Add(stored)) return;
    const std::uint32_t number = forward.count() - 1;
    const WordFacts f = facts ? facts(stored) : WordFacts{};
    const auto frequencyClass = std::min(f.frequencyClass, SuggestionIndex::kMaxClass);
    anyClass = anyClass || frequencyClass != 0;
    classes += static_cast<char>(frequencyClass);
    if (f.capitals == 1) {
      if (firstCapital.size() <= number / 8) firstCapital.resize(number / 8 + 1, '\0');
      firstCapital[number / 8] = static_cast<char>(firstCapital[number / 8] | (1 << (number % 8)));
    } else if (f.capitals != 0) {
      unsigned char entry[kCapitalEntrySize];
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
  if (!exceptions.empty() || !firstCapital.empty()) {
    unsigned char entries[4];
    WriteBigEndian(entries, static_cast<std::uint32_t>(exceptions.size() / kCapitalEntrySize), 4);
    capitals.assign(reinterpret_cast<const char*>(entries), 4);
    capitals += exceptions;
    if (!firstCapital.empty()) firstCapital.resize((std::size_t{count} + 7) / 8, '\0');
    capitals += firstCapital;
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
    for (; bits; bits &= bits - 1) ++n;
    return n;
  };
  std::vector<Entry> unique;
  for (auto& word : words) {
    if (!unique.empty() && unique.back().stored == word.stored) {
      WordFacts& kept = unique.back().facts;
      kept.frequencyClass = std::max(kept.frequencyClass, word.facts.frequencyClass);
      if (capitalCount(word.facts.capitals) < capitalCount(kept.capitals)) kept.capitals = word.facts.capitals;
    } else {
      unique.push_back(std::move(word));
    }
  }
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
