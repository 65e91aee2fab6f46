// lexiprobe: picks the command from the command table, runs its handler and
// reports what went wrong in the one message form.
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli/command_table.h"
#include "cli/messages.h"
#include "cli/program_help.h"
#include "lexiprobe_version.h"
#include "platform/program_arguments.h"
#include "platform/standard_streams.h"
#include "text/input_error.h"
#include "text/native_text.h"

using namespace lexiprobe::cli;

namespace {

bool IsMode(const char* spelling) { return spelling[0] == '-'; }

// The command that `arg` spells: a command word, or a mode when `mode`.
const Command* Spelt(const std::string& arg, bool mode) {
  for (const Command& command : CommandTable()) {
    if (IsMode(command.name) == mode && arg == command.name) return &command;
    for (const char* alias : command.aliases) {
      if (IsMode(alias) == mode && arg == alias) return &command;
    }
  }
  return nullptr;
}

bool WantsHelp(const Arguments& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
    if (arg == "--") break;
  }
  return false;
}

int Start(const Command& command, const Arguments& args, std::string& chosen) {
  chosen = command.name;
  if (WantsHelp(args)) {
    std::fputs(command.usage, stdout);
    return 0;
  }
  return command.run(Invocation{command, args});
}

// Runs what the arguments ask for; `chosen` names the command once known.
int Run(const Arguments& all, std::string& chosen) {
  if (all.empty()) {
    std::fputs(ProgramHelp().c_str(), stderr);
    return 2;
  }
  const std::string& first = all[0];
  if (const Command* command = Spelt(first, false))
    return Start(*command, Arguments(all.begin() + 1, all.end()), chosen);
  if (first == "help" || first == "--help" || first == "-h") {
    std::fputs(ProgramHelp().c_str(), stdout);
    return 0;
  }
  if (first == "--version" || first == "-v") {
    std::printf("lexiprobe %s\n", LEXIPROBE_VERSION);
    return 0;
  }
  // hunspell-style spellings: the mode letter may come among the options.
  for (const std::string& arg : all) {
    if (const Command* command = Spelt(arg, true)) return Start(*command, all, chosen);
  }
  throw UsageError("unknown command '" + first + "'");
}

int Fail(const std::string& command, const std::string& text) {
  PrintMessage(command, text);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command;
  lexiprobe::platform::BinaryStandardStreams();
  try {
    const int status = Run(lexiprobe::platform::ProgramArguments(argc, argv), command);
    // Output that never arrived is a failure, whatever the command found: a
    // closed or full standard output must not pass for an empty answer.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail(command, "stdout: write failed");
    return status;
  } catch (const UsageError& error) {
    return Fail(command, std::string(error.what()) + " (try --help)");
  } catch (const std::bad_alloc&) {
    return Fail(command, "out of memory");
  } catch (const std::exception& error) {
    return Fail(command, error.what());
  }
}
