// -D: the folders searched for dictionaries and the dictionaries in them.
#include <cstdio>
#include <string>

#include "cli/command_table.h"
#include "dictfile/dictionary_search.h"
#include "text/native_text.h"

namespace lexiprobe::cli {

// Takes no options and refuses none: -D may come with a checking mode's.
int RunListDictionaries(const Invocation&) {
  const std::string searchPath = EnvironmentUtf8("LEXIPROBE_DICT_PATH");
  const auto folders = DictionaryFolders(ProgramFolder(), searchPath.empty() ? nullptr : searchPath.c_str());
  std::printf("SEARCH PATH:\n");
  for (const std::string& folder : folders) std::printf("%s\n", folder.c_str());
  std::printf("AVAILABLE DICTIONARIES (path is not mandatory for -d option):\n");
  for (const FoundDictionary& found : FindDictionaries(folders)) {
    std::printf("%s\t%s\n", found.name.c_str(), found.path.c_str());
  }
  return 0;
}

}  // namespace lexiprobe::cli
