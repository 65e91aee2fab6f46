#include "dictfile/search_folders.h"

#include <cstdlib>
#include <filesystem>

#include "text/native_text.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

namespace {

#ifdef _WIN32
constexpr char kListSeparator = ';';  // a drive letter takes the colon
#else
constexpr char kListSeparator = ':';
#endif
constexpr char kOwnFolder[] = "lexiprobe";

// In UTF-8: on Windows the narrow environment is in the ANSI code page.
std::optional<std::string> Variable(const char* name) {
#ifdef _WIN32
  const std::wstring wide(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide.c_str());
  if (value == nullptr) return std::nullopt;
  return text::Utf8FromPath(fs::path(value));
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

// The data folder variables count only when absolute: a relative one would
// move with the working directory.
bool IsAbsolute(const std::optional<std::string>& path) { return path && text::PathFromUtf8(*path).is_absolute(); }

// Lexically normal, and without a trailing separator (a/b/ is a/b).
fs::path Normal(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
  return normal;
}

std::string Join(const std::string& folder, const std::string& name) {
  return text::Utf8FromPath(Normal(text::PathFromUtf8(folder) / text::PathFromUtf8(name)));
}

}  // namespace

SearchEnvironment SearchEnvironment::OfThisProcess() {
  SearchEnvironment environment;
  environment.programFolder = ProgramFolder();
  environment.home = Variable("HOME");
  environment.dataHome = Variable("XDG_DATA_HOME");
  environment.dataDirs = Variable("XDG_DATA_DIRS");
  environment.appData = Variable("APPDATA");
  environment.modulePath = Variable("LEXIPROBE_MODULE");
  environment.dictPath = Variable("LEXIPROBE_DICT_PATH");
  return environment;
}

std::string TreeFolder(const std::string& programFolder, const std::string& fromProgram) {
  if (programFolder.empty()) return std::string();
  const std::string folder = Join(programFolder, fromProgram);
  std::error_code error;
  if (fs::is_directory(text::PathFromUtf8(folder), error)) return folder;
  return text::Utf8FromPath(Normal(text::PathFromUtf8(programFolder)));
}

std::string UserDataFolder(const SearchEnvironment& environment) {
  if (IsAbsolute(environment.dataHome)) return Join(*environment.dataHome, kOwnFolder);
#ifdef _WIN32
  if (IsAbsolute(environment.appData)) return Join(*environment.appData, kOwnFolder);
#else
  if (IsAbsolute(environment.home)) return Join(Join(*environment.home, ".local/share"), kOwnFolder);
#endif
  return std::string();
}

std::vector<std::string> DataFolders(const SearchEnvironment& environment) {
  std::vector<std::string> folders;
  const std::string user = UserDataFolder(environment);
  if (!user.empty()) folders.push_back(user);
  std::vector<std::string> system;
  if (environment.dataDirs && !environment.dataDirs->empty()) {
    system = SplitPathList(*environment.dataDirs);
  } else {
#ifndef _WIN32
    system = {"/usr/local/share", "/usr/share"};
#endif
  }
  for (const std::string& folder : system) {
    if (IsAbsolute(folder)) folders.push_back(Join(folder, kOwnFolder));
  }
  return folders;
}

std::vector<std::string> SplitPathList(const std::string& list) {
  std::vector<std::string> entries;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(kListSeparator, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::vector<std::string> WithoutRepeats(const std::vector<std::string>& folders) {
  std::vector<std::string> kept;
  std::vector<fs::path> seen;
  for (const std::string& folder : folders) {
    const fs::path normal = Normal(text::PathFromUtf8(folder));
    bool repeated = false;
    for (const fs::path& earlier : seen) repeated = repeated || earlier == normal;
    if (repeated) continue;
    seen.push_back(normal);
    kept.push_back(folder);
  }
  return kept;
}

std::string ProgramFolder() {
#ifdef _WIN32
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    if (buffer.size() >= 32768) return std::string();  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
  return text::Utf8FromPath(fs::path(buffer).parent_path());
#else
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
#endif
}

}  // namespace lexiprobe::dictfile
