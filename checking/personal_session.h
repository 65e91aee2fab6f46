#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checking/personal_list.h"
#include "dictfile/case_table.h"

namespace lexiprobe::checking {

class PrivateDictionary;

// The user's own word list for one session: built into a dictionary of the
// session's own when it starts, and saved back with the words added. A
// failed save does not end the session: it is kept for the end-of-session
// report, and the next save tries again.
class PersonalSession {
 public:
  // Reads the list and writes its dictionary. Throws InputError naming the
  // list when it cannot be read, or when the dictionary cannot be made.
  explicit PersonalSession(const std::string& listPath);
  ~PersonalSession();
  PersonalSession(const PersonalSession&) = delete;
  PersonalSession& operator=(const PersonalSession&) = delete;

  const std::string& listPath() const { return list_.path(); }
  // The dictionary built from the list, until RemoveDictionaryFile.
  const std::string& dictionaryPath() const;
  // How the list spells its words, for the casings they are taken in.
  const dictfile::CaseTable& caseTable() const { return caseTable_; }
  // Call once the module holds the dictionary open: nothing of it need
  // stay on disk.
  void RemoveDictionaryFile();

  // Writes the list back with `added` (UTF-8) merged in.
  void Save(const std::vector<std::string>& added);
  // What went wrong saving the list, one message each; empty when every
  // word asked for is in the list.
  std::vector<std::string> Problems() const;

 private:
  PersonalList list_;
  dictfile::CaseTable caseTable_;
  std::unique_ptr<PrivateDictionary> dictionary_;
  std::string saveFailure_;           // of the last save; empty once one succeeds
  std::vector<std::string> leftOut_;  // words never saved: they would not read back
};

}  // namespace lexiprobe::checking
