#include "suggest/dictionary_index.h"

#include "text/text_encoding.h"
#include "suggest/case_pattern.h"
#include "suggest/dictionary_words.h"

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
  IndexWriter writer;
  ForEachDictionaryWord(dictionaryPath, [&](std::string_view stored) {
    std::uint64_t bits = 0;
    if (capitals) {
      const auto found = capitals->find(std::string(stored));
      if (found != capitals->end()) bits = found->second;
    }
    writer.Add(stored, frequency ? frequency->ClassOf(stored) : 0, bits);
  });
  return writer.Build(StampOf(dictionaryPath));
}

std::unique_ptr<SuggestionIndex> OpenIndexFor(const std::string& dictionaryPath) {
  const DictionaryStamp stamp = StampOf(dictionaryPath);
  if (auto mapped = SuggestionIndex::Map(SuggestionIndex::PathFor(dictionaryPath), stamp)) return mapped;
  return SuggestionIndex::FromImage(BuildIndexImage(dictionaryPath, nullptr, nullptr));
}

}  // namespace lexiprobe::suggest
