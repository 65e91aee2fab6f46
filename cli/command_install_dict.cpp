// install-dict NAME: an installed hunspell dictionary built into the user's
// dictionary folder, by the build command itself.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cli/command_table.h"
#include "cli/messages.h"
#include "dictfile/hunspell_dictionaries.h"
#include "dictfile/search_folders.h"
#include "platform/environment.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace lexiprobe::cli {

// Turns one dictionary name into an input .dic and an output .lpd, then calls RunBuild as if the
// user had typed a build command. The name is either a path to a .dic, taken as given, or a bare
// name looked up in the hunspell folders. Wrong usage, an unknown name or a folder that cannot be
// made throws before RunBuild starts.
int RunBuild(const Invocation& invocation);

int RunInstallDict(const Invocation& invocation) {
  std::string folder;
  std::vector<std::string> names;
  ParseOptions(invocation.args, {{"--to", Option::kValue, [&](const std::string& to) { folder = to; }}}, names);
  if (names.size() != 1) throw UsageError("give one dictionary name (lexiprobe -D lists those installed)");
  const std::string& name = names[0];

  std::string dic;
  std::string stem = name;
  // The length test keeps a bare ".dic" from counting as a path. For "/tmp/fr.dic" (11 bytes) the
  // comparison starts at byte 7, and the stem becomes "fr".
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dic") == 0) {
    dic = name;
    stem = text::Utf8FromPath(text::PathFromUtf8(name).stem());
  } else {
    const auto folders = dictfile::HunspellFolders(platform::EnvironmentVariable("DICPATH").value_or(""));
    for (const dictfile::HunspellDictionary& found : dictfile::FindHunspellDictionaries(folders)) {
      if (found.name == name) dic = found.dic;
    }
    if (dic.empty()) {
      std::string searched;
      for (const std::string& f : folders) searched += (searched.empty() ? "" : ", ") + f;
      throw text::InputError("no hunspell dictionary " + name + " (" + name + ".dic with " + name + ".aff) in " +
                             searched + "; lexiprobe -D lists those installed");
    }
  }
  if (folder.empty()) {
    folder = dictfile::UserDataFolder(dictfile::SearchEnvironment::OfThisProcess());
    if (folder.empty()) {
      throw text::InputError(
          "no folder for the user's dictionaries (neither XDG_DATA_HOME nor HOME is set): give --to FOLDER");
    }
  }
  std::error_code error;
  std::filesystem::create_directories(text::PathFromUtf8(folder), error);
  if (error) throw text::InputError(folder + ": cannot create: " + error.message());
  // With --to ./dicts and the stem "fr" this gives "dicts/fr.lpd", the path that the message below
  // shows.
  const std::string out =
      text::Utf8FromPath((text::PathFromUtf8(folder) / text::PathFromUtf8(stem + ".lpd")).lexically_normal());

  // Invocation holds references, so this vector must live until RunBuild returns. The command
  // passed on is install-dict's own, so a Warn in the build names that.
  const Arguments build = {"-o", out, dic};
  const int status = RunBuild(Invocation{invocation.command, build});
  if (status == 0) invocation.Warn("built " + out + " from " + dic);
  return status;
}

}  // namespace lexiprobe::cli
