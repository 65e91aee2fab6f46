#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checking/language_rules.h"
#include "checking/spell_checker.h"
#include "checking/word_checker.h"

namespace lexiprobe::minihost {
class Module;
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
    // The language whose rules apply (elisions, German capitals); without
    // it, what the dictionaries' names say ("fr_FR" is French).
    std::optional<Language> language;
    // Keep the plug-in's verdicts for words already seen (--no-cache turns
    // it off, to measure the plug-in itself).
    bool keepVerdicts = true;
  };

  explicit CheckingSession(const Options& options);
  ~CheckingSession();

  SpellChecker& checker() { return *checker_; }
  // One line for each dictionary that could not be read during the
  // session: its name, the cause, and the advice to verify it. Empty when
  // every lookup was answered.
  std::vector<std::string> DamageReport() const;
  // Rewrites the personal list with `added` merged in.
  void SavePersonalList(const std::vector<std::string>& added);

 private:
  std::unique_ptr<minihost::Module> module_;
  std::vector<std::unique_ptr<WordChecker>> checkers_;
  std::unique_ptr<SpellChecker> checker_;
  std::optional<std::string> personalList_;
  std::string personalDictionary_;  // temporary file built from the list
};

}  // namespace lexiprobe::cli
