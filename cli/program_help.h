#pragma once

#include <string>

#include "cli/command_table.h"

namespace lexiprobe::cli {

// `lexiprobe --help`: the usage line, what the program does, one line per
// row of the command table, and how dictionaries and the module are found.
std::string ProgramHelp();

// A command's spellings as the help lists them: "list, -l".
std::string Spellings(const Command& command);

}  // namespace lexiprobe::cli
