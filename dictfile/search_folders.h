#pragma once

#include <optional>
#include <string>
#include <vector>

namespace lexiprobe::dictfile {

// What the search for the module and the dictionaries depends on: the
// running program's folder and the environment. Tests fill it in directly.
struct SearchEnvironment {
  std::string programFolder;
  std::optional<std::string> home;        // $HOME
  std::optional<std::string> dataHome;    // $XDG_DATA_HOME
  std::optional<std::string> dataDirs;    // $XDG_DATA_DIRS
  std::optional<std::string> appData;     // %APPDATA%, the data home on Windows
  std::optional<std::string> modulePath;  // $LEXIPROBE_MODULE
  std::optional<std::string> dictPath;    // $LEXIPROBE_DICT_PATH

  // This process's: its program's folder and its environment.
  static SearchEnvironment OfThisProcess();
};

// The folder of the installed tree that the program reaches by
// `fromProgram` (such as ../share/lexiprobe) when there is one; else the
// program's own folder, as in the build tree or a flat Windows folder.
// Empty when the program's folder is unknown.
std::string TreeFolder(const std::string& programFolder, const std::string& fromProgram);

// The user's data folder: $XDG_DATA_HOME/lexiprobe, else
// $HOME/.local/share/lexiprobe (on Windows %APPDATA%\lexiprobe). Empty when
// none of them is set to an absolute path.
std::string UserDataFolder(const SearchEnvironment& environment);

// The standard data folders, the user's first: the user's data folder, then
// each absolute entry of $XDG_DATA_DIRS (default /usr/local/share and
// /usr/share; none on Windows) with /lexiprobe.
std::vector<std::string> DataFolders(const SearchEnvironment& environment);

// `folders` in order with every repeat (after lexical normalisation) left out.
std::vector<std::string> WithoutRepeats(const std::vector<std::string>& folders);

}  // namespace lexiprobe::dictfile
