#pragma once

#include <string>
#include <vector>

namespace lexiprobe::cli {

// Where -d NAME looks: the program's folder, then each folder of
// $LEXIPROBE_DICT_PATH (separated by ':', ';' on Windows), in that order.
std::vector<std::string> DictionaryFolders(const std::string& programFolder, const char* searchPath);

// -d PATH (with a slash, or ending .lpd) names a file; -d NAME is NAME.lpd
// in the first folder that has it. Returns an absolute path, since the
// plug-in wants the full path; throws InputError when NAME is nowhere.
std::string ResolveDictionary(const std::string& nameOrPath, const std::vector<std::string>& folders);

struct FoundDictionary {
  std::string name;
  std::string path;
};
// Every NAME.lpd of the folders, first folder first, names sorted within.
std::vector<FoundDictionary> FindDictionaries(const std::vector<std::string>& folders);

// The folder of the running program.
std::string ProgramFolder();

}  // namespace lexiprobe::cli
