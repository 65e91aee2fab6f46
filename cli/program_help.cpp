/*
 * Builds the general help from the command table between a fixed head and tail, so a new row shows
 * up by itself. The man page is rendered from this same text by its layout, which makes the blanks
 * count: two leading spaces begin an entry, two or more end its name, and a line at the margin is
 * running text.
 */
#include "cli/program_help.h"

#include <cstdio>

namespace lexiprobe::cli {

std::string Spellings(const Command& command) {
  std::string spellings = command.name;
  for (const char* alias : command.aliases) spellings += std::string(", ") + alias;
  return spellings;
}

std::string ProgramHelp() {
  std::string help =
      "usage: lexiprobe COMMAND [OPTIONS] [ARGS]\n"
      "\n"
      "Builds and inspects lexiprobe dictionaries and checks text through the\n"
      "lexiprobe plug-in.\n"
      "\n"
      "commands:\n";
  for (const Command& command : CommandTable()) {
    char line[256];
    // A row has to fit in 255 bytes, newline included. Spellings of up to 17 characters keep the
    // two-space gap: "list, -l" has 8, so 11 spaces follow.
    std::snprintf(line, sizeof line, "  %-18s %s\n", Spellings(command).c_str(), command.summary);
    help += line;
  }
  help +=
      "\n"
      "  -v, --version      version\n"
      "  COMMAND --help     help for one command\n"
      "\n"
      "Dictionaries: -d NAME opens NAME.lpd from the first folder of the search\n"
      "path that has it: the program's tree (share/lexiprobe when installed, else\n"
      "the program's own folder), $XDG_DATA_HOME/lexiprobe (else\n"
      "~/.local/share/lexiprobe), each folder of $XDG_DATA_DIRS (else /usr/local/share\n"
      "and /usr/share) with /lexiprobe, then the folders of $LEXIPROBE_DICT_PATH.\n"
      "-d PATH (with a slash, or ending .lpd) opens a file. The default is en_US.\n"
      "The plug-in, lexiprobe.so, is the tree's (lib/lexiprobe when installed, else\n"
      "beside the program), else the first in the data folders, else\n"
      "$LEXIPROBE_MODULE. lexiprobe -D shows both search paths.\n";
  return help;
}

}  // namespace lexiprobe::cli
