#pragma once

#include <string>
#include <vector>

#include "lexiprobe.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::testing {

// A folder of small dictionaries the program builds from word lists, named
// through $LEXIPROBE_DICT_PATH, and a checker over them that closes itself.
class CapiFixture {
 public:
  CapiFixture();
  ~CapiFixture();

  // NAME.lpd (and its suggestion index) in the folder, from UTF-8 words.
  std::string Build(const std::string& name, const std::vector<std::string>& words);
  const TempDirectory& folder() const { return folder_; }

 private:
  TempDirectory folder_;
  std::string savedPath_;
  bool hadPath_ = false;
};

// A checker closed when it goes.
struct Checker {
  lexiprobe_checker* handle = nullptr;
  Checker() = default;
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;
  ~Checker() { lexiprobe_close(handle); }
};

// Opens `names` into `checker`; the status.
int Open(Checker& checker, const std::vector<std::string>& names, const char* personalList = nullptr);
// 1 correct, 0 misspelled, or -status on failure.
int Verdict(lexiprobe_checker* checker, const std::string& word);
std::vector<std::string> Suggestions(lexiprobe_checker* checker, const std::string& word);

// The words of the small dictionaries the cases share.
extern const std::vector<std::string> kSmallWords;

}  // namespace lexiprobe::testing
