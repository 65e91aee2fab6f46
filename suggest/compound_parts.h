#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dictfile/compound_manifest.h"
#include "suggest/compound_suggester.h"
#include "suggest/part_words.h"
#include "suggest/suggestion_index.h"

namespace lexiprobe::suggest {

// The part dictionaries of a compounding language's dictionary, opened for
// suggestions: each part file's index (the one beside it, or one made from
// its words) and the compound search over them, as the manifest joins them.
class CompoundParts {
 public:
  // None when the dictionary has no manifest beside it. Throws
  // text::InputError naming the manifest when it is not one.
  static std::unique_ptr<CompoundParts> Open(const std::string& dictionaryPath);
  // Over the indexes of the part files, by dictfile::CompoundPartFile.
  static std::unique_ptr<CompoundParts> Over(std::map<int, std::unique_ptr<SuggestionIndex>> indexes,
                                             const dictfile::CompoundManifest& manifest);

  CompoundSuggester& suggester() { return *suggester_; }

 private:
  CompoundParts() = default;

  std::map<int, std::unique_ptr<SuggestionIndex>> indexes_;
  std::vector<std::unique_ptr<IndexedPartWords>> words_;
  std::unique_ptr<CompoundSuggester> suggester_;
};

}  // namespace lexiprobe::suggest
