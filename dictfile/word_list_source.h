#pragma once

#include <string>
#include <vector>

#include "dictfile/compound_manifest.h"
#include "dictfile/list_word.h"

namespace lexiprobe::dictfile {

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
  // What the build should tell about the list once it is read (how it was
  // read, what it held that was left out), one line each.
  virtual std::vector<std::string> Notes() const { return {}; }
  // For a list of a language that forms compounds, how its parts (the
  // words with ListWord::part set) join; nullptr for any other list.
  virtual const CompoundManifest* Compounds() const { return nullptr; }
  // Whether words in capitals may write ß as SS (hunspell's CHECKSHARPS).
  virtual bool ChecksSharpS() const { return false; }
  // Characters a checker reads words without (hunspell's IGNORE), in
  // Windows-1252; those without a Windows-1252 form are left out.
  virtual std::string Ignored() const { return {}; }
  // Whether the list makes elided forms itself (hunspell prefixes that end
  // in an apostrophe, as French and Italian dictionaries have).
  virtual bool MakesElisions() const { return false; }
};

}  // namespace lexiprobe::dictfile
