/*
 * Ties the personal list to a dictionary file made from it for the session. Construction reads the
 * list once and fills both the dictionary and the case table; Save passes added words to the list
 * and records what went wrong, and Problems turns that record into messages.
 */
#include "checking/personal_session.h"

#include <algorithm>

#include "checking/private_dictionary.h"
#include "dictfile/dictionary_writer.h"

namespace lexiprobe::checking {

namespace {

std::unique_ptr<PrivateDictionary> DictionaryOf(const PersonalList& list, dictfile::CaseTable& caseTable) {
  dictfile::DictionaryWriter writer;
  dictfile::CaseTableWriter spellings;
  list.ReadInto(writer, spellings);
  writer.Finish();
  caseTable.Parse(spellings.Text(), list.path());
  return std::make_unique<PrivateDictionary>(writer);
}

}  // namespace

// caseTable_ is filled while dictionary_ is initialised, so both list_ and caseTable_ must stay
// declared before dictionary_ in the class.
PersonalSession::PersonalSession(const std::string& listPath)
    : list_(listPath), dictionary_(DictionaryOf(list_, caseTable_)) {}

PersonalSession::~PersonalSession() = default;

const std::string& PersonalSession::dictionaryPath() const { return dictionary_->path(); }

void PersonalSession::RemoveDictionaryFile() { dictionary_->Remove(); }

void PersonalSession::Save(const std::vector<std::string>& added) {
  if (added.empty()) return;
  PersonalList::SaveOutcome outcome = list_.Save(added);
  // Overwritten by each save, so a success clears an earlier failure. leftOut_ only grows, and the
  // search below keeps a word refused by several saves from being listed twice.
  saveFailure_ = std::move(outcome.failure);
  for (std::string& word : outcome.leftOut) {
    if (std::find(leftOut_.begin(), leftOut_.end(), word) == leftOut_.end()) leftOut_.push_back(std::move(word));
  }
}

std::vector<std::string> PersonalSession::Problems() const {
  std::vector<std::string> problems;
  if (!saveFailure_.empty()) problems.push_back("personal list not saved: " + saveFailure_);
  if (!leftOut_.empty()) {
    std::string words;
    for (const std::string& word : leftOut_) words += (words.empty() ? "" : ", ") + word.substr(0, 60);
    problems.push_back(list_.path() + ": " + std::to_string(leftOut_.size()) +
                       " word(s) not saved, since the list would not give them back when read: " + words);
  }
  return problems;
}

}  // namespace lexiprobe::checking
