/*
 * Sends the program's one-line notes to standard error; Invocation::Warn adds its own command's
 * name, so that code holding an Invocation gives only the text.
 */
#include "cli/messages.h"

#include <cstdio>

#include "cli/command_table.h"

namespace lexiprobe::cli {

void PrintMessage(const std::string& command, const std::string& text) {
  std::fflush(stdout);
  if (command.empty()) {
    std::fprintf(stderr, "lexiprobe: %s\n", text.c_str());
  } else {
    std::fprintf(stderr, "lexiprobe %s: %s\n", command.c_str(), text.c_str());
  }
}

void Invocation::Warn(const std::string& text) const { PrintMessage(command.name, text); }

}  // namespace lexiprobe::cli
