// -D: the folders searched for dictionaries and the dictionaries in them,
// then the module files tried and the one a checking command loads, each in
// the order they are searched, and the installed hunspell dictionaries
// install-dict can build.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "checking/module_search.h"
#include "cli/command_table.h"
#include "dictfile/dictionary_search.h"
#include "dictfile/hunspell_dictionaries.h"
#include "platform/environment.h"

namespace lexiprobe::cli {

// Takes no options and refuses none: -D may come with a checking mode's.
int RunListDictionaries(const Invocation&) {
  const dictfile::SearchEnvironment environment = dictfile::SearchEnvironment::OfThisProcess();
  const auto folders = dictfile::DictionaryFolders(environment);
  std::printf("SEARCH PATH:\n");
  for (const std::string& folder : folders) std::printf("%s\n", folder.c_str());
  std::printf("AVAILABLE DICTIONARIES (path is not mandatory for -d option):\n");
  for (const dictfile::FoundDictionary& found : dictfile::FindDictionaries(folders)) {
    std::printf("%s\t%s\n", found.name.c_str(), found.path.c_str());
  }
  const auto modules = checking::ModuleCandidates(environment);
  std::printf("MODULE SEARCH PATH:\n");
  for (const std::string& module : modules) std::printf("%s\n", module.c_str());
  const std::string module = checking::FirstModule(modules);
  std::printf("MODULE:\n%s\n", module.empty() ? "(none found)" : module.c_str());
  std::printf("HUNSPELL DICTIONARIES (lexiprobe install-dict NAME builds one):\n");
  for (const dictfile::HunspellDictionary& found : dictfile::FindHunspellDictionaries(
           dictfile::HunspellFolders(platform::EnvironmentVariable("DICPATH").value_or("")))) {
    std::printf("%s\t%s\n", found.name.c_str(), found.dic.c_str());
  }
  return 0;
}

}  // namespace lexiprobe::cli
