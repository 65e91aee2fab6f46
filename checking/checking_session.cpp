/*
 * Puts together the pieces a check runs with, then passes calls on to them. The constructor opens
 * each named dictionary, holds it to its case rules and appends it to one ordered list of
 * checkers; the personal list comes next and the compounds last. The SpellChecker takes over that
 * list of plain pointers, which come from dictionaries_, so dictionaries_ must outlive checker_.
 * Suggestions are built last, on the finished checker. personal_ and suggestions_ may be null, and
 * the methods that use them test for it.
 */
#include "checking/checking_session.h"

#include "checking/loaded_dictionaries.h"
#include "checking/module_search.h"
#include "checking/personal_session.h"
#include "checking/session_suggestions.h"
#include "dictfile/dictionary_search.h"
#include "dictfile/search_folders.h"
#include "suggest/dictionary_index.h"

namespace lexiprobe::checking {

CheckingSession::CheckingSession(const Options& options)
    : CheckingSession(options, dictfile::SearchEnvironment::OfThisProcess()) {}

CheckingSession::CheckingSession(const Options& options, const dictfile::SearchEnvironment& environment) {
  dictionaries_ = std::make_unique<LoadedDictionaries>(FindModule(environment));
  std::vector<WordChecker*> checkers;
  SpellChecker::Options checking;
  checking.keepVerdicts = options.keepVerdicts;
  checking.caseRules = options.caseRules;
  // A given language stands alone, as the loop below then adds none from the names. Without one,
  // each recognised name adds its language in order, repeats included.
  if (options.language) checking.languages.push_back(*options.language);
  const auto folders = dictfile::DictionaryFolders(environment);
  // paths, folded and options.dictionaries share one index, which the compounds loop relies on;
  // the personal list stays out of them.
  std::vector<std::string> paths;
  std::vector<WordChecker*> folded;  // the dictionaries as the plug-in answers, for their compounds
  for (const std::string& name : options.dictionaries) {
    paths.push_back(dictfile::ResolveDictionary(name, folders));
    folded.push_back(dictionaries_->Open(paths.back(), name));
    checkers.push_back(dictionaries_->HeldToCase(folded.back(), paths.back(), name, options.caseRules));
    const Language language = LanguageOfDictionary(name);
    if (!options.language && language != Language::kOther) checking.languages.push_back(language);
  }
  std::unique_ptr<suggest::SuggestionIndex> personalIndex;
  if (options.personalList) {
    personal_ = std::make_unique<PersonalSession>(*options.personalList);
    WordChecker* list = dictionaries_->Open(personal_->dictionaryPath(), personal_->listPath());
    // Its words in the casings their spellings allow, as a dictionary's.
    checkers.push_back(dictionaries_->HeldToCase(list, personal_->caseTable(), options.caseRules));
    // Its words for suggestions (a few: made here, in memory), while the
    // file is still there.
    if (options.suggest) personalIndex = suggest::OpenIndexFor(personal_->dictionaryPath());
    personal_->RemoveDictionaryFile();
  }
  // Compounds only for a word no dictionary holds.
  for (std::size_t i = 0; options.compounds && i < paths.size(); ++i) {
    // This takes the checker as it was opened, not the one held to case.
    checkers.push_back(dictionaries_->OpenCompounds(paths[i], options.dictionaries[i], folded[i]));
  }
  // Slips are taken on the keyboard of the language given, else of the
  // first dictionary that names one.
  const suggest::Keyboard keyboard = KeyboardOf(checking.languages.empty() ? Language::kOther : checking.languages[0]);
  // The keyboard is chosen before this line because checking is moved away here, languages and
  // all; paths follows below, once the compounds loop has read it.
  checker_ = std::make_unique<SpellChecker>(std::move(checkers), std::move(checking));
  if (options.suggest) {
    suggestions_ =
        std::make_unique<SessionSuggestions>(*checker_, std::move(paths), std::move(personalIndex), options.compounds,
                                             dictionaries_.get(), dictfile::UserDataFolder(environment), keyboard);
  }
}

// Defined here because the header only declares the held classes, and unique_ptr needs their full
// types to delete them.
CheckingSession::~CheckingSession() = default;

const std::vector<std::string>& CheckingSession::Notices() const { return dictionaries_->notices(); }

std::vector<std::u32string> CheckingSession::SuggestText(std::string_view text, text::Encoding encoding) {
  return suggestions_ ? suggestions_->SuggestText(text, encoding) : std::vector<std::u32string>();
}

void CheckingSession::Learn(const std::string& cp1252Word) {
  if (suggestions_) suggestions_->Learn(cp1252Word);
}

// A throw from ReopenChanged leaves the kept verdicts and the indexes as they were.
void CheckingSession::ReopenChangedDictionaries() {
  // A verdict may have changed with the file.
  if (dictionaries_->ReopenChanged()) checker_->ForgetVerdicts();
  if (suggestions_) suggestions_->CloseChangedIndexes();
}

void CheckingSession::SavePersonalList(const std::vector<std::string>& added) {
  if (personal_) personal_->Save(added);
}

std::vector<std::string> CheckingSession::Report() const {
  std::vector<std::string> lines;
  for (const SpellChecker::Damage& d : checker_->damage()) {
    // One failed word reads "1 lookup failed", three read "3 lookups failed".
    lines.push_back(d.dictionary + ": the dictionary is damaged: " + d.cause + "; " + std::to_string(d.words) +
                    (d.words == 1 ? " lookup" : " lookups") + " failed; run lexiprobe verify " + d.file);
  }
  // PersonalListProblems returns a vector of its own, so moving the strings out takes nothing from
  // personal_.
  for (std::string& problem : PersonalListProblems()) lines.push_back(std::move(problem));
  return lines;
}

std::vector<std::string> CheckingSession::Notes() const {
  if (!suggestions_) return {};
  // A damaged dictionary's report says what to do first.
  std::vector<std::string> damaged;
  for (const SpellChecker::Damage& d : checker_->damage()) damaged.push_back(d.file);
  return suggestions_->Notes(damaged);
}

std::vector<std::string> CheckingSession::PersonalListProblems() const {
  return personal_ ? personal_->Problems() : std::vector<std::string>();
}

}  // namespace lexiprobe::checking
