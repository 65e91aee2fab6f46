#include <cstdio>

#include "cli/commands.h"

namespace lexiprobe::cli {

const char* const kVersion = "0.1.0";

int ReportError(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "lexiprobe: %s\n", message.c_str());
  return 2;
}

int ReportUsageError(const std::string& command, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: %s (try --help)\n", command.c_str(), message.c_str());
  return 2;
}

bool WantsHelp(const Arguments& args) {
  for (const std::string& arg : args) {
    if (arg == "--help" || arg == "-h") return true;
    if (arg == "--") break;
  }
  return false;
}

}  // namespace lexiprobe::cli
