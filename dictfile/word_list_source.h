#pragma once

#include "dictfile/list_word.h"

namespace lexiprobe::cli {

// The words of one word list, in the order it holds them, whatever format it
// is in. Each format is one WordListSource (dictfile/*_list_source.cpp),
// listed in word_list_formats.cpp; OpenWordList picks one for a file.
class WordListSource {
 public:
  virtual ~WordListSource() = default;
  // The next word, stored or with the reason it cannot be; false at the end.
  // Input that is not a list of this format is an InputError naming the
  // file (and line).
  virtual bool Next(ListWord& word) = 0;
};

}  // namespace lexiprobe::cli
