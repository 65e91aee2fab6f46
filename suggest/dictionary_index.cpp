/*
 * Builds a suggestion index from a dictionary's words, or finds one already made. OpenIndexFor
 * tries the file beside the dictionary, then the kept one, and builds only when neither can be
 * read against the dictionary's current stamp.
 */
#include "suggest/dictionary_index.h"

#include "suggest/dictionary_words.h"
#include "suggest/index_builder.h"
#include "suggest/kept_index.h"

namespace lexiprobe::suggest {

std::string BuildIndexImage(const std::string& dictionaryPath, const WordFrequency* frequency,
                            const WordCapitals* capitals) {
  // Taken before the words are read, so a dictionary replaced during the build is not given a
  // stamp newer than its words.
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

std::unique_ptr<SuggestionIndex> OpenIndexFor(const std::string& dictionaryPath, const std::string& dataFolder,
                                              IndexOrigin* origin) {
  IndexOrigin scratch;
  IndexOrigin& from = origin ? *origin : scratch;
  const DictionaryStamp stamp = StampOf(dictionaryPath);
  // The origin is set ahead of each attempt, so the early returns already report the right source.
  from = IndexOrigin::kBeside;
  if (auto read = SuggestionIndex::Read(SuggestionIndex::PathFor(dictionaryPath), stamp)) return read;
  const std::string kept = KeptIndexPath(dataFolder, dictionaryPath);
  from = IndexOrigin::kKept;
  if (!kept.empty()) {
    if (auto read = SuggestionIndex::Read(kept, stamp)) return read;
  }
  std::string image = BuildIndexImage(dictionaryPath, nullptr, nullptr);
  // KeepIndex needs the image before it is moved away below; an empty path skips it and gives
  // kMemory.
  from = !kept.empty() && KeepIndex(kept, image) ? IndexOrigin::kMade : IndexOrigin::kMemory;
  return SuggestionIndex::FromImage(std::move(image));
}

}  // namespace lexiprobe::suggest
