/*
 * Turns the program's folder and a few environment variables into the folders to search.
 * OfThisProcess takes the snapshot that UserDataFolder and DataFolders read, so neither looks at
 * the environment itself. An empty string stands for no folder. Paths travel as UTF-8 strings and
 * become fs::path only to be tested, joined or compared.
 */
#include "dictfile/search_folders.h"

#include <filesystem>

#include "platform/environment.h"
#include "platform/path_list.h"
#include "platform/program_folder.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

namespace {

constexpr char kOwnFolder[] = "lexiprobe";

// The data folder variables count only when absolute: a relative one would
// move with the working directory.
bool IsAbsolute(const std::optional<std::string>& path) { return path && text::PathFromUtf8(*path).is_absolute(); }

// Lexically normal, and without a trailing separator (a/b/ is a/b).
fs::path Normal(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  // After a trailing separator the filename is empty, and parent_path drops just that. A bare root
  // such as / has no relative path, so it stays whole.
  if (normal.has_relative_path() && !normal.has_filename()) normal = normal.parent_path();
  return normal;
}

// `name` must be relative, since the / operator discards `folder` before an absolute one. Joining
// /opt/x/bin and ../share/lexiprobe gives /opt/x/share/lexiprobe.
std::string Join(const std::string& folder, const std::string& name) {
  return text::Utf8FromPath(Normal(text::PathFromUtf8(folder) / text::PathFromUtf8(name)));
}

}  // namespace

SearchEnvironment SearchEnvironment::OfThisProcess() {
  SearchEnvironment environment;
  environment.programFolder = platform::ProgramFolder();
  environment.home = platform::EnvironmentVariable("HOME");
  environment.dataHome = platform::EnvironmentVariable("XDG_DATA_HOME");
  environment.dataDirs = platform::EnvironmentVariable("XDG_DATA_DIRS");
  environment.appData = platform::EnvironmentVariable("APPDATA");
  environment.modulePath = platform::EnvironmentVariable("LEXIPROBE_MODULE");
  environment.dictPath = platform::EnvironmentVariable("LEXIPROBE_DICT_PATH");
  return environment;
}

std::string TreeFolder(const std::string& programFolder, const std::string& fromProgram) {
  if (programFolder.empty()) return std::string();
  const std::string folder = Join(programFolder, fromProgram);
  // With an error code, a folder that is missing or can't be examined counts as no directory
  // instead of throwing.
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
  // Set but empty counts as unset. A list holding only relative entries does not bring the
  // defaults back: it adds no folders.
  if (environment.dataDirs && !environment.dataDirs->empty()) {
    system = platform::SplitPathList(*environment.dataDirs);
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

std::vector<std::string> WithoutRepeats(const std::vector<std::string>& folders) {
  std::vector<std::string> kept;
  std::vector<fs::path> seen;
  for (const std::string& folder : folders) {
    // Only the comparison uses the normal form; the first spelling is what is kept, so /a/b/
    // followed by /a/./b leaves /a/b/. Symbolic links are not resolved.
    const fs::path normal = Normal(text::PathFromUtf8(folder));
    bool repeated = false;
    for (const fs::path& earlier : seen) repeated = repeated || earlier == normal;
    if (repeated) continue;
    seen.push_back(normal);
    kept.push_back(folder);
  }
  return kept;
}

}  // namespace lexiprobe::dictfile
