#include "capi/checker_handle.h"

#include <algorithm>

#include "capi/lexiprobe.h"
#include "capi/library_environment.h"
#include "dictfile/dictionary_search.h"
#include "text/input_error.h"
#include "text/script_word.h"
#include "text/utf8.h"

namespace lexiprobe::capi {

namespace {

// The plug-in counts its live objects in a plain integer: sessions are made
// and ended (which makes and frees its objects) one at a time process-wide.
// Lookups on sessions of their own need no such lock.
std::mutex gSessionsMutex;

constexpr auto kReopenCheckInterval = std::chrono::seconds(1);

std::string Joined(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) joined += (joined.empty() ? "" : "; ") + line;
  return joined;
}

std::string Utf8(const std::u32string& word) {
  std::string out;
  for (char32_t c : word) text::AppendUtf8(c, out);
  return out;
}

}  // namespace

CheckerHandle::CheckerHandle(const std::vector<std::string>& dictionaries, const char* personalList) {
  const dictfile::SearchEnvironment environment = LibraryEnvironment();
  checking::CheckingSession::Options options;
  options.dictionaries = dictionaries;
  if (options.dictionaries.empty()) options.dictionaries.push_back("en_US");
  // A name found nowhere is told apart from a dictionary that fails to open.
  const auto folders = dictfile::DictionaryFolders(environment);
  for (const std::string& name : options.dictionaries) {
    try {
      dictfile::ResolveDictionary(name, folders);
    } catch (const text::InputError& error) {
      throw Failure{LEXIPROBE_ERROR_NOT_FOUND, error.what()};
    }
  }
  if (personalList != nullptr) {
    options.personalList = std::string(personalList);
    hasPersonalList_ = true;
  }
  try {
    std::lock_guard<std::mutex> lock(gSessionsMutex);
    session_ = std::make_unique<checking::CheckingSession>(options, environment);
  } catch (const text::InputError& error) {
    throw Failure{LEXIPROBE_ERROR_OPEN, error.what()};
  }
  lastReopenCheck_ = std::chrono::steady_clock::now();
}

CheckerHandle::~CheckerHandle() {
  std::lock_guard<std::mutex> lock(gSessionsMutex);
  session_.reset();
}

void CheckerHandle::ReopenChangedDictionaries() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastReopenCheck_ < kReopenCheckInterval) return;
  lastReopenCheck_ = now;
  try {
    session_->ReopenChangedDictionaries();
  } catch (const text::InputError& error) {
    throw Failure{LEXIPROBE_ERROR_DICTIONARY, error.what()};
  }
}

bool CheckerHandle::Check(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  ReopenChangedDictionaries();
  checking::VerdictReason reason;
  const checking::Verdict verdict = session_->checker().CheckText(word, text::Encoding::kUtf8, &reason);
  if (reason == checking::VerdictReason::kUnreadable) {
    throw Failure{LEXIPROBE_ERROR_DICTIONARY, Joined(DamageReport())};
  }
  return verdict == checking::Verdict::kCorrect;
}

// The session's report less the personal list's part: the dictionaries
// that could not be read.
std::vector<std::string> CheckerHandle::DamageReport() const {
  const std::vector<std::string> personal = session_->PersonalListProblems();
  std::vector<std::string> damage;
  for (std::string& line : session_->Report()) {
    if (std::find(personal.begin(), personal.end(), line) == personal.end()) damage.push_back(std::move(line));
  }
  return damage;
}

std::vector<std::string> CheckerHandle::Suggest(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  ReopenChangedDictionaries();
  std::vector<std::string> offered;
  const auto stored = replacements_.find(ScriptForm(word));
  if (stored != replacements_.end() &&
      session_->checker().CheckText(stored->second, text::Encoding::kUtf8) == checking::Verdict::kCorrect) {
    offered.push_back(stored->second);
  }
  for (const std::u32string& suggestion : session_->SuggestText(word, text::Encoding::kUtf8)) {
    std::string utf8 = Utf8(suggestion);
    if (std::find(offered.begin(), offered.end(), utf8) == offered.end()) offered.push_back(std::move(utf8));
  }
  return offered;
}

std::string CheckerHandle::ScriptForm(std::string_view word) {
  std::string_view bytes;
  if (text::ScriptBytesOf(word, text::Encoding::kUtf8, scratch_, bytes) != text::ScriptWordStatus::kOk) return {};
  return std::string(bytes);
}

void CheckerHandle::AddToSession(std::string_view word) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string form = ScriptForm(word);
  // A word the plug-in cannot be asked is never correct: nothing to take.
  if (form.empty()) return;
  session_->checker().Accept(form);
  session_->Learn(form);
}

void CheckerHandle::AddToPersonal(std::string_view word) {
  AddToSession(word);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!hasPersonalList_) {
    throw Failure{LEXIPROBE_ERROR_PERSONAL_LIST, "no personal list: the checker was opened without one"};
  }
  // Every word added so far: those a failed save left out go in with it.
  personalWords_.emplace_back(word);
  session_->SavePersonalList(personalWords_);
  std::vector<std::string> problems = session_->PersonalListProblems();
  // A failed save, or a word left out of the list since this save.
  const bool failed = (!problems.empty() && problems != problems_) ||
                      std::any_of(problems.begin(), problems.end(),
                                  [](const std::string& p) { return p.rfind("personal list not saved", 0) == 0; });
  problems_ = problems;
  if (failed) throw Failure{LEXIPROBE_ERROR_PERSONAL_LIST, Joined(problems)};
}

void CheckerHandle::StoreReplacement(std::string_view misspelled, std::string_view correction) {
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string form = ScriptForm(misspelled);
  if (form.empty() || correction.empty()) return;
  replacements_[form] = std::string(correction);
}

}  // namespace lexiprobe::capi
