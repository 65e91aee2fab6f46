#include "suggest/dictionary_index.h"

#include "suggest/dictionary_words.h"
#include "suggest/index_builder.h"

namespace lexiprobe::suggest {

std::string BuildIndexImage(const std::string& dictionaryPath, const WordFrequency* frequency,
                            const WordCapitals* capitals) {
  const DictionaryStamp stamp = StampOf(dictionaryPath);
  return BuildIndex(
      [&](const std::function<void(std::string_view)>& each) { ForEachDictionaryWord(dictionaryPath, each); },
      [&](std::string_view stored) {
        WordFacts facts;
        if (frequency) facts.frequencyClass = frequency->ClassOf(stored);
        if (capitals) facts.capitals = capitals->Of(stored);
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
