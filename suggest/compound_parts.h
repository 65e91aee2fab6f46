#pragma once

#include <memory>
#include <string>
#include <vector>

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

  CompoundSuggester& suggester() { return *suggester_; }

 private:
  CompoundParts() = default;
  PartWords* OpenPart(const std::string& dictionaryPath, int part);

  std::vector<std::unique_ptr<SuggestionIndex>> indexes_;
  std::vector<std::unique_ptr<IndexedPartWords>> words_;
  std::unique_ptr<CompoundSuggester> suggester_;
};

}  // namespace lexiprobe::suggest
