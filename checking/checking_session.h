#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checking/language_rules.h"
#include "checking/spell_checker.h"
#include "dictfile/search_folders.h"

namespace lexiprobe::checking {

class LoadedDictionaries;
class PersonalSession;
class SessionSuggestions;

// What a command checks with: the plug-in with its dictionaries open (and
// their compounds), the personal list, the checker over them all and the
// suggestions for what it finds misspelled.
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

  // The module and the dictionaries are looked for as this process's
  // program would look for them, or as `environment` says (a library loaded
  // into another program looks from its own folder).
  explicit CheckingSession(const Options& options);
  CheckingSession(const Options& options, const dictfile::SearchEnvironment& environment);
  ~CheckingSession();

  SpellChecker& checker() { return *checker_; }

  // Suggestions for a misspelled word, best first; none when they are
  // turned off (see SessionSuggestions).
  std::vector<std::u32string> SuggestText(std::string_view text, text::Encoding encoding);
  // A word taken in this session, so that it can be suggested too.
  void Learn(const std::string& cp1252Word);

  // Opens again every dictionary whose file was replaced or written since
  // it was opened, so that no answer mixes the old index with new buckets.
  // Call before each line of a pipe and each file of a list. Throws
  // InputError naming the dictionary when it cannot be opened again.
  // Verdicts kept from before a reopening are dropped, and the suggestions'
  // indexes are opened again at the next suggestion.
  void ReopenChangedDictionaries();

  // Writes the personal list back with `added` merged in; a failure is
  // kept for the report, and the next save tries again.
  void SavePersonalList(const std::vector<std::string>& added);

  // What went wrong in the session, one line each, for its end: every
  // dictionary that could not be read (its name, the cause, the advice to
  // verify it), then every failure to save the personal list. Empty when
  // every lookup was answered and every word asked for saved.
  std::vector<std::string> Report() const;
  // What the user may want to know at the end but is no failure: each
  // dictionary whose suggestions were made without an index, and how to
  // make one.
  std::vector<std::string> Notes() const;
  // The personal list's part of the report alone.
  std::vector<std::string> PersonalListProblems() const;
  // What the user should know as the session starts, one line each: a
  // dictionary without its case table takes its words in every casing.
  const std::vector<std::string>& Notices() const;

 private:
  // Declared in the order they go last to first: the personal dictionary's
  // file outlives the instance that holds it open.
  std::unique_ptr<PersonalSession> personal_;  // null without a personal list
  std::unique_ptr<LoadedDictionaries> dictionaries_;
  std::unique_ptr<SpellChecker> checker_;
  std::unique_ptr<SessionSuggestions> suggestions_;  // null when suggestions are off
};

}  // namespace lexiprobe::checking
