/*
 * Lists the hunspell dictionaries found on the machine: HunspellFolders gives the folders in order
 * of precedence, and FindHunspellDictionaries scans them in that order.
 */
#include "dictfile/hunspell_dictionaries.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/path_list.h"
#include "text/native_text.h"

namespace lexiprobe::dictfile {

namespace fs = std::filesystem;

std::vector<std::string> HunspellFolders(const std::string& list) {
  std::vector<std::string> folders = platform::SplitPathList(list);
#ifndef _WIN32
  folders.push_back("/usr/share/hunspell");
  folders.push_back("/usr/share/myspell/dicts");
#endif
  return folders;
}

std::vector<HunspellDictionary> FindHunspellDictionaries(const std::vector<std::string>& folders) {
  std::vector<HunspellDictionary> found;
  std::set<std::string> names;
  for (const std::string& folder : folders) {
    std::error_code error;
    std::vector<HunspellDictionary> here;
    // A folder that is missing or cannot be opened sets `error` and is passed over; an error
    // midway ends that folder but keeps what it has given.
    for (fs::directory_iterator it(text::PathFromUtf8(folder), error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() != ".dic") continue;
      fs::path aff = path;
      aff.replace_extension(".aff");
      std::error_code ignored;
      // Links are followed, so a linked dictionary counts; a failed check reads as false and skips
      // the pair.
      if (!fs::is_regular_file(path, ignored) || !fs::is_regular_file(aff, ignored)) continue;
      const std::string name = text::Utf8FromPath(path.stem());
      if (names.count(name)) continue;
      here.push_back({name, text::Utf8FromPath(path.lexically_normal())});
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(here.begin(), here.end(),
              [](const HunspellDictionary& a, const HunspellDictionary& b) { return a.name < b.name; });
    // Names are recorded once the folder is done, for later folders to be checked against.
    for (const HunspellDictionary& d : here) names.insert(d.name);
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

}  // namespace lexiprobe::dictfile
