/*
 * Opens checking sessions on demand, one for each list of dictionaries, and gives them the same
 * accepted words. An accepted word goes to the sessions already open and into `accepted_`, from
 * which For replays it into a session opened later. AddToPersonalList builds on Accept and saves
 * through an open session, so For must have succeeded once before a word can be saved.
 */
#include "lsp/dictionary_sessions.h"

#include "text/script_word.h"

namespace lexiprobe::lsp {

checking::CheckingSession& DictionarySessions::For(const std::vector<std::string>& dictionaries) {
  auto found = sessions_.find(dictionaries);
  if (found != sessions_.end()) {
    // A dictionary rebuilt while the editor runs is read anew.
    found->second->ReopenChangedDictionaries();
    return *found->second;
  }
  checking::CheckingSession::Options options = base_;
  options.dictionaries = dictionaries;
  auto session = std::make_unique<checking::CheckingSession>(options);
  for (const std::string& word : accepted_) Take(*session, word);
  // Stored only when ready, so an exception on the way leaves no half-prepared session in the map.
  return *sessions_.emplace(dictionaries, std::move(session)).first->second;
}

void DictionarySessions::Take(checking::CheckingSession& session, const std::string& cp1252) {
  session.checker().Accept(cp1252);
  session.Learn(cp1252);
}

bool DictionarySessions::Accept(std::string_view word) {
  std::string scratch;
  std::string_view bytes;
  if (text::ScriptBytesOf(word, text::Encoding::kUtf8, scratch, bytes) != text::ScriptWordStatus::kOk ||
      bytes.empty()) {
    return false;
  }
  const std::string cp1252(bytes);
  accepted_.push_back(cp1252);
  for (auto& entry : sessions_) Take(*entry.second, cp1252);
  return true;
}

std::string DictionarySessions::AddToPersonalList(std::string_view word) {
  if (!base_.personalList) return "no personal list is configured (personalList, or -p LIST)";
  if (!Accept(word)) return "'" + std::string(word) + "' cannot be kept in a dictionary";
  added_.emplace_back(word);
  // The list is one file: any session writes it.
  checking::CheckingSession* writer = nullptr;
  for (auto& entry : sessions_) writer = entry.second.get();
  if (writer == nullptr) return "no dictionary is open to save the personal list with";
  // Passes the words added so far, including those from a call that found no session open.
  writer->SavePersonalList(added_);
  // The report's lines past the damaged dictionaries' are the list's.
  const std::vector<std::string> report = writer->Report();
  const std::size_t damaged = writer->checker().damage().size();
  // With two damaged dictionaries the list's first line is report[2]; a report of two lines then
  // means no problem.
  return report.size() > damaged ? report[damaged] : std::string();
}

}  // namespace lexiprobe::lsp
