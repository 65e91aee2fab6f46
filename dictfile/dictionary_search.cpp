#include "dictfile/dictionary_search.h"

#include <algorithm>
#include <filesystem>

#include "text/input_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::cli {

namespace {

#ifdef _WIN32
constexpr char kSeparator = ';';
#else
constexpr char kSeparator = ':';
#endif

bool NamesAFile(const std::string& name) {
  const bool endsLpd = name.size() >= 4 && name.compare(name.size() - 4, 4, ".lpd") == 0;
  return endsLpd || name.find('/') != std::string::npos || name.find('\\') != std::string::npos;
}

}  // namespace

std::vector<std::string> DictionaryFolders(const std::string& programFolder, const char* searchPath) {
  std::vector<std::string> folders;
  if (!programFolder.empty()) folders.push_back(programFolder);
  if (searchPath == nullptr) return folders;
  std::string rest = searchPath;
  for (std::size_t start = 0; start <= rest.size();) {
    std::size_t end = rest.find(kSeparator, start);
    if (end == std::string::npos) end = rest.size();
    if (end > start) folders.push_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

std::string ResolveDictionary(const std::string& nameOrPath, const std::vector<std::string>& folders) {
  std::error_code error;
  if (NamesAFile(nameOrPath)) {
    if (fs::is_directory(nameOrPath, error)) throw InputError(nameOrPath + ": is a directory, not a dictionary");
    const fs::path absolute = fs::absolute(nameOrPath, error);
    return error ? nameOrPath : absolute.lexically_normal().string();
  }
  std::string looked;
  for (const std::string& folder : folders) {
    const fs::path candidate = fs::path(folder) / (nameOrPath + ".lpd");
    if (fs::is_regular_file(candidate, error)) return fs::absolute(candidate, error).lexically_normal().string();
    looked += (looked.empty() ? "" : ", ") + folder;
  }
  throw InputError(nameOrPath + ": no such dictionary (" + nameOrPath + ".lpd) in " +
                   (looked.empty() ? std::string("any folder") : looked) + "; see lexiprobe -D");
}

std::vector<FoundDictionary> FindDictionaries(const std::vector<std::string>& folders) {
  std::vector<FoundDictionary> found;
  for (const std::string& folder : folders) {
    std::vector<FoundDictionary> here;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      const fs::path& path = it->path();
      if (path.extension() == ".lpd" && it->is_regular_file(error)) {
        here.push_back({path.stem().string(), path.string()});
      }
    }
    std::sort(here.begin(), here.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    found.insert(found.end(), here.begin(), here.end());
  }
  return found;
}

std::string ProgramFolder() {
#ifdef _WIN32
  wchar_t buffer[32768];
  const DWORD length = GetModuleFileNameW(nullptr, buffer, 32768);
  if (length == 0 || length >= 32768) return std::string();
  return fs::path(std::wstring(buffer, length)).parent_path().string();
#endif
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
}

}  // namespace lexiprobe::cli
