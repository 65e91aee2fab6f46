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

// The index for a dictionary: the one beside it when it was made from this
// very file; otherwise one made here from the dictionary's words (no
// frequencies, no capitals), and `madeHere` says so. Either is held in
// memory. Throws text::InputError when the dictionary cannot be read.
std::unique_ptr<SuggestionIndex> OpenIndexFor(const std::string& dictionaryPath, bool* madeHere = nullptr);

}  // namespace lexiprobe::suggest
