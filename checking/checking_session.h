#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checking/personal_list.h"
#include "checking/language_rules.h"
#include "checking/spell_checker.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::suggest {
class SuggestionIndex;
class Suggester;
}

namespace lexiprobe::checking {

class CaseRuledChecker;
class PluginChecker;
class PrivateDictionary;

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
    // A dictionary with compound parts beside it (NAME.compound) also takes
    // the words its parts make; false to check without them.
    bool compounds = true;
    // Suggestions for misspelled words (off with --dont-suggest).
    bool suggest = true;
    // A word is taken only in the casings its dictionary's lists allow
    // (the case table beside it); false takes every casing the plug-in
    // folds (--fold-case).
    bool caseRules = true;
  };

  explicit CheckingSession(const Options& options);
  ~CheckingSession();

  SpellChecker& checker() { return *checker_; }

  // Suggestions for a misspelled word, best first; none when they are
  // turned off. The indexes are opened at the first word that needs them.
  // The same for a word as given (in `encoding`): composed and turned into
  // Windows-1252 as the plug-in is asked it; none when it cannot be.
  std::vector<std::u32string> SuggestText(std::string_view text, text::Encoding encoding);
  std::vector<std::u32string> Suggest(const std::vector<char32_t>& word);
  // A word taken in this session, so that it can be suggested too.
  void Learn(const std::string& cp1252Word);

  // Opens again every dictionary whose file was replaced or written since
  // it was opened, so that no answer mixes the old index with new buckets.
  // Call before each line of a pipe and each file of a list. Throws
  // InputError naming the dictionary when it cannot be opened again.
  // Verdicts kept from before a reopening are dropped.
  void ReopenChangedDictionaries();
  // (Their indexes are opened again too, at the next suggestion.)

  // One line for each dictionary that could not be read during the
  // session: its name, the cause, and the advice to verify it. Empty when
  // every lookup was answered.
  std::vector<std::string> DamageReport() const;
  // Writes the personal list back with `added` merged in. A failure does not
  // end the session: it is kept for Problems, and the next save tries again.
  void SavePersonalList(const std::vector<std::string>& added);
  // What went wrong saving the personal list, one message each, for the end
  // of the session; empty when every word asked for is in the list.
  std::vector<std::string> Problems() const;
  // What the user should know before the session starts, one line each: a
  // dictionary without its case table takes its words in every casing.
  const std::vector<std::string>& Notices() const { return notices_; }

 private:
  WordChecker* OpenCompounds(const std::string& path, const std::string& name, WordChecker* main);
  WordChecker* WithCaseRules(PluginChecker& dictionary, const std::string& path, const std::string& name,
                             bool caseRules);

  std::unique_ptr<minihost::Module> module_;
  std::vector<std::unique_ptr<PluginChecker>> checkers_;
  std::vector<std::unique_ptr<WordChecker>> compounds_;  // over part files held in checkers_
  std::vector<std::unique_ptr<CaseRuledChecker>> caseRuled_;  // over dictionaries held in checkers_
  std::vector<std::string> notices_;
  std::unique_ptr<SpellChecker> checker_;
  std::optional<PersonalList> personalList_;
  std::unique_ptr<PrivateDictionary> personalDictionary_;  // built from the list
  std::string saveFailure_;                // of the last save; empty once one succeeds
  std::vector<std::string> leftOut_;       // words never saved: they would not read back

  // Suggestions: the dictionaries' indexes, as their files were when opened.
  struct Indexed {
    std::string path;
    std::uintmax_t size;
    std::int64_t written;  // the file's modification time, as a count
  };
  void OpenSuggester();
  bool suggest_ = true;
  std::vector<std::string> dictionaryPaths_;
  std::vector<Indexed> indexed_;
  std::unique_ptr<suggest::SuggestionIndex> personalIndex_;  // made before the list's file goes
  class Verifier;
  std::unique_ptr<Verifier> verifier_;
  std::vector<std::unique_ptr<suggest::SuggestionIndex>> indexes_;
  std::unique_ptr<suggest::Suggester> suggester_;
  std::vector<std::string> learned_;  // taken in this session
};

}  // namespace lexiprobe::checking
