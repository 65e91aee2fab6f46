#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checking/checking_session.h"

namespace lexiprobe::capi {

// What a lexiprobe_checker is: a checking session over the dictionaries
// opened, taken by one call at a time. Words are valid UTF-8 (the caller
// checks). Failures throw Failure with the status the caller returns.
class CheckerHandle {
 public:
  struct Failure {
    int status;
    std::string message;
  };

  // Throws Failure: LEXIPROBE_ERROR_NOT_FOUND for a name found nowhere,
  // LEXIPROBE_ERROR_OPEN for anything else that stops the session.
  CheckerHandle(const std::vector<std::string>& dictionaries, const char* personalList);
  ~CheckerHandle();

  bool Check(std::string_view word);
  std::vector<std::string> Suggest(std::string_view word);
  void AddToSession(std::string_view word);
  void AddToPersonal(std::string_view word);
  void StoreReplacement(std::string_view misspelled, std::string_view correction);

 private:
  void ReopenChangedDictionaries();
  std::vector<std::string> DamageReport() const;
  // The word as the plug-in is asked it, for the session's sets; empty when
  // it has no such form (not Windows-1252, too long).
  std::string ScriptForm(std::string_view word);

  std::mutex mutex_;  // one call at a time
  std::unique_ptr<checking::CheckingSession> session_;
  bool hasPersonalList_ = false;
  std::chrono::steady_clock::time_point lastReopenCheck_;
  std::unordered_map<std::string, std::string> replacements_;  // by the misspelling's script form
  std::vector<std::string> personalWords_;                     // added to the list in this session
  std::vector<std::string> problems_;                          // the personal list's, after the last save
  std::string scratch_;
};

}  // namespace lexiprobe::capi
