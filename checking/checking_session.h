#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checking/spell_checker.h"
#include "checking/word_checker.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::suggest {
class SuggestionIndex;
class Suggester;
}

namespace lexiprobe::cli {

// The plug-in set up for checking: the module, one script instance per
// dictionary and one for the personal list, each with its dictionary open.
class CheckingSession {
 public:
  struct Options {
    // Names (NAME.lpd in the search folders) or paths, in order.
    std::vector<std::string> dictionaries;
    // A UTF-8 word list of the user's own, built into a dictionary of its
    // own for the session; words added are saved back into it.
    std::optional<std::string> personalList;
    // Suggestions for misspelled words (off with --dont-suggest).
    bool suggest = true;
  };

  explicit CheckingSession(const Options& options);
  ~CheckingSession();

  SpellChecker& checker() { return *checker_; }
  // Suggestions for a misspelled word, best first; none when they are
  // turned off. The indexes are opened at the first word that needs them.
  std::vector<std::u32string> Suggest(const std::vector<char32_t>& word);
  // A word taken in this session, so that it can be suggested too.
  void Learn(const std::string& cp1252Word);
  // Rewrites the personal list with `added` merged in.
  void SavePersonalList(const std::vector<std::string>& added);

 private:
  std::unique_ptr<minihost::Module> module_;
  std::vector<std::unique_ptr<WordChecker>> checkers_;
  std::unique_ptr<SpellChecker> checker_;
  std::vector<std::string> dictionaryPaths_;  // the open dictionaries, personal list's last
  class Verifier;
  std::unique_ptr<Verifier> verifier_;
  std::vector<std::unique_ptr<suggest::SuggestionIndex>> indexes_;
  std::unique_ptr<suggest::Suggester> suggester_;
  std::vector<std::string> learned_;  // before the suggester exists
  std::optional<std::string> personalList_;
  std::string personalDictionary_;  // temporary file built from the list
  bool suggest_ = true;
};

}  // namespace lexiprobe::cli
