#include "suggest/dictionary_words.h"

#include "dictfile/dictionary_file.h"

namespace lexiprobe::suggest {

void ForEachDictionaryWord(const std::string& path, const std::function<void(std::string_view stored)>& each) {
  dictfile::DictionaryFile file(path);
  if (!file.hasIndex()) return;
  std::string bucket;
  std::string word;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    if (!dictfile::SlotReachable(slot)) continue;
    const IndexEntry entry = file.Entry(slot);
    const std::uint32_t length = SlotLength(slot);
    const std::uint64_t bytes = std::uint64_t{entry.wordCount} * (length - 1);
    if (entry.wordCount == 0 || !dictfile::DictionaryFile::BucketInside(file.size(), entry.bucketOffset, bytes))
      continue;
    if (!file.Read(entry.bucketOffset, static_cast<std::uint32_t>(bytes), bucket)) continue;
    for (std::uint32_t i = 0; i < entry.wordCount; ++i) {
      word.assign(1, static_cast<char>(SlotFirstByte(slot)));
      word.append(bucket, std::size_t{i} * (length - 1), length - 1);
      each(word);
    }
  }
}

}  // namespace lexiprobe::suggest
