/*
 * Lists the paths where the plug-in module may lie, in order of preference, and picks the first
 * that is a regular file. FindModule passes the list from ModuleCandidates to FirstModule and
 * turns an empty answer into an InputError naming each path tried. Nothing is loaded here, so a
 * path that is returned may still fail to load.
 */
#include "checking/module_search.h"

#include <filesystem>

#include "lexiprobe_install_layout.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::checking {

std::vector<std::string> ModuleCandidates(const dictfile::SearchEnvironment& environment) {
  std::vector<std::string> folders;
  const std::string tree = dictfile::TreeFolder(environment.programFolder, install_layout::kModuleFolder);
  if (!tree.empty()) folders.push_back(tree);
  for (const std::string& folder : dictfile::DataFolders(environment)) folders.push_back(folder);
  std::vector<std::string> files;
  for (const std::string& folder : dictfile::WithoutRepeats(folders)) {
    files.push_back(text::Utf8FromPath(text::PathFromUtf8(folder) / install_layout::kModuleFileName));
  }
  // The environment's path comes last and names a file, not a folder. It may repeat one already
  // listed, which is why the files are filtered again after the folders were.
  if (environment.modulePath && !environment.modulePath->empty()) files.push_back(*environment.modulePath);
  return dictfile::WithoutRepeats(files);
}

std::string FirstModule(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code error;
    // The error_code overload does not throw: a path that cannot be examined counts as no file,
    // and the search goes on.
    if (fs::is_regular_file(text::PathFromUtf8(candidate), error)) return candidate;
  }
  return std::string();
}

std::string FindModule(const dictfile::SearchEnvironment& environment) {
  const std::vector<std::string> candidates = ModuleCandidates(environment);
  std::string found = FirstModule(candidates);
  if (!found.empty()) return found;
  std::string tried;
  for (const std::string& candidate : candidates) tried += (tried.empty() ? "" : ", ") + candidate;
  throw text::InputError(std::string("cannot load the plug-in: no ") + install_layout::kModuleFileName + " (tried " +
                         (tried.empty() ? std::string("nothing") : tried) + "; see lexiprobe -D)");
}

}  // namespace lexiprobe::checking
