// -D: the folders searched for dictionaries and the dictionaries in them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cli/command_table.h"
#include "dictfile/dictionary_search.h"

namespace lexiprobe::cli {

// Takes no options and refuses none: -D may come with a checking mode's.
int RunListDictionaries(const Invocation&) {
  const auto folders = DictionaryFolders(ProgramFolder(), std::getenv("LEXIPROBE_DICT_PATH"));
  std::printf("SEARCH PATH:\n");
  for (const std::string& folder : folders) std::printf("%s\n", folder.c_str());
  std::printf("AVAILABLE DICTIONARIES (path is not mandatory for -d option):\n");
  for (const FoundDictionary& found : FindDictionaries(folders)) {
    std::printf("%s\t%s\n", found.name.c_str(), found.path.c_str());
  }
  return 0;
}

}  // namespace lexiprobe::cli
