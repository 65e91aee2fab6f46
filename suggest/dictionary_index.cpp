#include "suggest/dictionary_index.h"

#include "text/text_encoding.h"
#include "suggest/case_pattern.h"
#include "suggest/dictionary_words.h"
#include "suggest/index_builder.h"

namespace lexiprobe::suggest {

std::uint64_t CapitalsOf(std::string_view cp1252Word) {
  std::uint64_t bits = 0;
  const std::string utf8 = text::Cp1252ToUtf8(cp1252Word);
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  if (!text::DecodeText(utf8, text::Encoding::kUtf8, codePoints, bad)) return 0;
  // One character a byte in Windows-1252.
  for (std::size_t i = 0; i < codePoints.size() && i < 64; ++i) {
    if (IsUpperLetter(codePoints[i])) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

std::string BuildIndexImage(const std::string& dictionaryPath, const WordFrequency* frequency,
                            const CapitalsByWord* capitals) {
  const DictionaryStamp stamp = StampOf(dictionaryPath);
  std::string key;
  return BuildIndex(
      [&](const std::function<void(std::string_view)>& each) { ForEachDictionaryWord(dictionaryPath, each); },
      [&](std::string_view stored) {
        WordFacts facts;
        if (frequency) facts.frequencyClass = frequency->ClassOf(stored);
        if (capitals && !capitals->empty()) {
          key.assign(stored);
          const auto found = capitals->find(key);
          if (found != capitals->end()) facts.capitals = found->second;
        }
        return facts;
      },
      stamp);
}

std::unique_ptr<SuggestionIndex> OpenIndexFor(const std::string& dictionaryPath, bool* madeHere) {
  const DictionaryStamp stamp = StampOf(dictionaryPath);
  if (madeHere) *madeHere = false;
  if (auto read = SuggestionIndex::Read(SuggestionIndex::PathFor(dictionaryPath), stamp)) return read;
  if (madeHere) *madeHere = true;
  return SuggestionIndex::FromImage(BuildIndexImage(dictionaryPath, nullptr, nullptr));
}

}  // namespace lexiprobe::suggest
