#pragma once

#include <memory>
#include <string>
#include <vector>

#include "checking/word_checker.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::checking {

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
  // The compounds of the dictionary at `path` (named `name`, open as `main`)
  // when its manifest is there, each part file open in an instance of its
  // own; null when there is no manifest.
  WordChecker* OpenCompounds(const std::string& path, const std::string& name, WordChecker* main);

  // Opens again every file replaced or written since it was opened, and
  // says whether any was. Throws InputError naming the dictionary when one
  // cannot be opened again.
  bool ReopenChanged();

 private:
  std::unique_ptr<minihost::Module> module_;
  std::vector<std::unique_ptr<PluginChecker>> files_;
  std::vector<std::unique_ptr<WordChecker>> compounds_;  // over part files held in files_
};

}  // namespace lexiprobe::checking
