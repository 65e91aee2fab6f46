#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checking/word_checker.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::checking {

class DictionaryCompounds;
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

  // Opens again every file replaced or written since it was opened, and the
  // compounds of every dictionary rebuilt (its manifest read again), and
  // says whether any was. Throws InputError naming the dictionary when one
  // cannot be opened again.
  bool ReopenChanged();

 private:
  std::unique_ptr<minihost::Module> module_;
  std::vector<std::unique_ptr<PluginChecker>> files_;
  std::vector<std::unique_ptr<DictionaryCompounds>> compounds_;  // each with its part files
};

}  // namespace lexiprobe::checking
