#pragma once

#include <string>
#include <vector>

#include "dictfile/search_folders.h"

namespace lexiprobe::dictfile {

// Where -d NAME looks, in order, each folder once: the program's tree
// (share/lexiprobe installed, else the program's own folder), the data
// folders, then each folder of $LEXIPROBE_DICT_PATH.
std::vector<std::string> DictionaryFolders(const SearchEnvironment& environment);

// -d PATH (with a slash, or ending .lpd) names a file; -d NAME is NAME.lpd
// in the first folder that has it. Returns an absolute path, since the
// plug-in wants the full path; throws InputError when NAME is nowhere.
std::string ResolveDictionary(const std::string& nameOrPath, const std::vector<std::string>& folders);

struct FoundDictionary {
  std::string name;
  std::string path;
};
// Every NAME.lpd of the folders, first folder first, names sorted within;
// the part files of a compound language (beside its NAME.compound) aside.
std::vector<FoundDictionary> FindDictionaries(const std::vector<std::string>& folders);

}  // namespace lexiprobe::dictfile
