#pragma once

#include <string>
#include <vector>

#include "cli/option_parser.h"

namespace lexiprobe::cli {

struct Command;

// What a command's handler is given: its arguments and the command itself,
// to name in its messages.
struct Invocation {
  const Command& command;
  const Arguments& args;
  // A message naming the command (PrintMessage) that does not end it.
  void Warn(const std::string& text) const;
};

// One row of the command table (command_table.cpp). A spelling (name or
// alias) that starts with '-' is a hunspell-style mode: it may stand
// anywhere among the arguments, and the handler gets all of them. Any other
// spelling is a command word: it must come first, and the handler gets the
// arguments after it.
struct Command {
  const char* name;                  // in messages: "lexiprobe NAME: ..."
  std::vector<const char*> aliases;  // other spellings
  const char* summary;               // its line in `lexiprobe --help`
  const char* usage;                 // `lexiprobe NAME --help`
  int (*run)(const Invocation& invocation);  // returns the exit code
};

const std::vector<Command>& CommandTable();

}  // namespace lexiprobe::cli
