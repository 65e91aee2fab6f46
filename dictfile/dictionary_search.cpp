/*
 * Turns a dictionary name or path into a file, and lists the dictionaries there are.
 * DictionaryFolders builds the ordered list that the other two public functions take, and that
 * order decides which of two dictionaries with one name is found first. ResolveDictionary throws
 * for a name that is in none of the folders, whereas FindDictionaries passes over folders it
 * cannot read.
 */
#include "dictfile/dictionary_search.h"

#include <algorithm>
#include <filesystem>

#include "lexiprobe_install_layout.h"
#include "platform/path_list.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

namespace {

// So "de.lpd" and "dicts/de" are paths, but "de" is a name to search for; the ending is matched in
// small letters only.
bool NamesAFile(const std::string& name) {
  const bool endsLpd = name.size() >= 4 && name.compare(name.size() - 4, 4, ".lpd") == 0;
  return endsLpd || name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
}

}  // namespace

std::vector<std::string> DictionaryFolders(const SearchEnvironment& environment) {
  std::vector<std::string> folders;
  const std::string tree = TreeFolder(environment.programFolder, install_layout::kDictionaryFolder);
  if (!tree.empty()) folders.push_back(tree);
  for (const std::string& folder : DataFolders(environment)) folders.push_back(folder);
  if (environment.dictPath) {
    for (const std::string& folder : platform::SplitPathList(*environment.dictPath)) folders.push_back(folder);
  }
  return WithoutRepeats(folders);
}

std::string ResolveDictionary(const std::string& nameOrPath, const std::vector<std::string>& folders) {
  std::error_code error;
  if (NamesAFile(nameOrPath)) {
    const fs::path file = text::PathFromUtf8(nameOrPath);
    // A missing file, or one whose status cannot be read (file_type::none), passes both tests
    // below, so its path is still returned.
    const fs::file_type type = fs::status(file, error).type();
    if (type == fs::file_type::directory) throw text::InputError(nameOrPath + ": is a directory, not a dictionary");
    // The plug-in would only say it found no file.
    if (type != fs::file_type::not_found && type != fs::file_type::regular && type != fs::file_type::none) {
      throw text::InputError(nameOrPath + ": not a regular file (a FIFO, socket or device), not a dictionary");
    }
    const fs::path absolute = fs::absolute(file, error);
    return error ? nameOrPath : text::Utf8FromPath(absolute.lexically_normal());
  }
  std::string looked;
  for (const std::string& folder : folders) {
    const fs::path candidate = text::PathFromUtf8(folder) / text::PathFromUtf8(nameOrPath + ".lpd");
    // An error here counts as not found, and the search moves on to the next folder.
    if (fs::is_regular_file(candidate, error))
      return text::Utf8FromPath(fs::absolute(candidate, error).lexically_normal());
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  throw text::InputError(nameOrPath + ": no such dictionary (" + nameOrPath + ".lpd) in " +
                         (looked.empty() ? std::string("any folder") : looked) + "; see lexiprobe -D");
}

namespace {

// X.begin.lpd and the like beside an X.compound: parts that -d X opens, not
// dictionaries of their own.
bool IsCompoundPart(const fs::path& path) {
  const std::string stem = text::Utf8FromPath(path.stem());
  // Tries each dot in turn, since the dictionary's own name may hold one: for a.b.begin it asks
  // for a.compound, then a.b.compound.
  for (std::size_t dot = stem.find('.'); dot != std::string::npos; dot = stem.find('.', dot + 1)) {
    std::error_code ignored;
    if (fs::exists(path.parent_path() / text::PathFromUtf8(stem.substr(0, dot) + ".compound"), ignored)) return true;
  }
  return false;
}

}  // namespace

std::vector<FoundDictionary> FindDictionaries(const std::vector<std::string>& folders) {
  std::vector<FoundDictionary> found;
  for (const std::string& folder : folders) {
    std::vector<FoundDictionary> here;
    std::error_code error;
    // A folder that cannot be opened gives no entries. increment clears the error when it
    // succeeds, so a failed is_regular_file skips one entry and not the rest of the folder.
    for (fs::directory_iterator it(text::PathFromUtf8(folder), error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() == ".lpd" && it->is_regular_file(error) && !IsCompoundPart(path)) {
        here.push_back({text::Utf8FromPath(path.stem()), text::Utf8FromPath(path)});
      }
    }
    // Directory order is unspecified. Sorting each folder before appending it keeps the folders in
    // their given order; a name that comes again in a later folder stays in the list.
    std::sort(here.begin(), here.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

}  // namespace lexiprobe::dictfile
