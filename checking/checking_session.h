#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/spell_checker.h"
#include "cli/text_encoding.h"
#include "cli/word_checker.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::cli {

// The options check, list and pipe share, and the plug-in set up from them:
// the module, one script instance per dictionary and one for the personal
// list, each with its dictionary open.
class CheckingSession {
 public:
  struct Options {
    std::vector<std::string> dictionaries;  // -d, in order; en_US when none
    std::optional<std::string> personalList;  // -p
    Encoding encoding = Encoding::kUtf8;
    bool byteOffsets = false;
    bool versionOnly = false;  // -v / -vv
    std::vector<std::string> operands;
  };

  // Parses the options; unknown ones are errors unless `forEditors`, where
  // the flags editors pass are taken and ignored. Throws InputError.
  static Options Parse(const Arguments& args, bool forEditors);

  explicit CheckingSession(const Options& options);
  ~CheckingSession();

  SpellChecker& checker() { return *checker_; }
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
