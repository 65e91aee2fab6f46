#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checking/word_checker.h"
#include "dictfile/case_table.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::checking {

class DictionaryCompounds;
class CaseRuledChecker;
class PluginChecker;

// The plug-in module loaded, and the dictionary files open in it, one script
// instance each, with the compound checkers over their part files.
class LoadedDictionaries {
 public:
  // Throws InputError when the module cannot be loaded.
  explicit LoadedDictionaries(const std::string& modulePath);
  ~LoadedDictionaries();
  LoadedDictionaries(const LoadedDictionaries&) = delete;
  LoadedDictionaries& operator=(const LoadedDictionaries&) = delete;

  // The dictionary file at `path` (absolute), open in a script instance of
  // its own; errors name it as `shownName`. Throws InputError when the
  // plug-in refuses it.
  WordChecker* Open(const std::string& path, const std::string& shownName);
  // The compounds of the dictionary at `path` (named `name`, open as `main`):
  // its manifest's rules over its part files, each open in an instance of
  // its own; none while there is no manifest. Throws InputError naming a
  // manifest or part file that cannot be used (see DictionaryCompounds).
  WordChecker* OpenCompounds(const std::string& path, const std::string& name, WordChecker* main);
  // `dictionary` (open from `path`, named `name`) held to the casings its
  // case table allows, or with `caseRules` false to none (its IGNORE still
  // applies). Without a table it folds case as before, and a notice says
  // how to get one.
  WordChecker* HeldToCase(WordChecker* dictionary, const std::string& path, const std::string& name, bool caseRules);
  // `dictionary` held to the casings of `table`, made with it (a personal
  // list's): it stays as it is when the dictionaries are opened again.
  WordChecker* HeldToCase(WordChecker* dictionary, dictfile::CaseTable table, bool caseRules);
  // One line for each dictionary without a case table.
  const std::vector<std::string>& notices() const { return notices_; }
  // The casings the dictionaries allow a word they hold in another case
  // only, best first (monday -> Monday); none for any other word.
  std::vector<std::string> CasingsFor(std::string_view cp1252Word);

  // Opens again every file replaced or written since it was opened, and the
  // compounds of every dictionary rebuilt (its manifest read again), and
  // says whether any was. Throws InputError naming the dictionary when one
  // cannot be opened again.
  bool ReopenChanged();

 private:
  std::unique_ptr<minihost::Module> module_;
  std::vector<std::unique_ptr<PluginChecker>> files_;
  std::vector<std::unique_ptr<DictionaryCompounds>> compounds_;  // each with its part files
  std::vector<std::unique_ptr<CaseRuledChecker>> caseRuled_;     // over dictionaries held in files_
  std::vector<std::string> notices_;
};

}  // namespace lexiprobe::checking
