#pragma once

#include <string>
#include <vector>

namespace lexiprobe::dictfile {

// The folders hunspell dictionaries are installed in: each folder of
// $DICPATH (hunspell's own variable), then /usr/share/hunspell and
// /usr/share/myspell/dicts (none on Windows but $DICPATH's).
std::vector<std::string> HunspellFolders(const std::string& dicPath);

struct HunspellDictionary {
  std::string name;  // en_US
  std::string dic;   // its .dic; the .aff is beside it
};
// Every NAME.dic with a NAME.aff beside it, first folder first, names
// sorted within; a name found in an earlier folder hides later ones.
std::vector<HunspellDictionary> FindHunspellDictionaries(const std::vector<std::string>& folders);

}  // namespace lexiprobe::dictfile
