#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "suggest/suggestion_index.h"
#include "suggest/word_capitals.h"
#include "suggest/word_frequency.h"

namespace lexiprobe::suggest {

// The index of a dictionary, from the dictionary file's own words, with
// their frequency classes and capitals when these are given. Throws
// cli::InputError when the dictionary cannot be read.
std::string BuildIndexImage(const std::string& dictionaryPath, const WordFrequency* frequency,
                            const WordCapitals* capitals);

// Where the index OpenIndexFor gives came from.
enum class IndexOrigin {
  kBeside,  // NAME.lps beside the dictionary, made with it
  kKept,    // made from the dictionary's words by an earlier session, kept (see KeptIndexPath)
  kMade,    // made from them now, and kept for later sessions
  kMemory,  // made from them now, held in memory alone: it could not be kept
};

// The index for a dictionary: the one beside it when it was made from this
// very file; else the one kept for it in `dataFolder` when that was; else
// one made here from the dictionary's words (no frequencies, no capitals)
// and kept there, atomically, for the sessions after (nowhere when
// `dataFolder` is empty or cannot be written). Either is held in memory.
// Throws text::InputError when the dictionary cannot be read.
std::unique_ptr<SuggestionIndex> OpenIndexFor(const std::string& dictionaryPath, const std::string& dataFolder = "",
                                              IndexOrigin* origin = nullptr);

}  // namespace lexiprobe::suggest
