#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli/commands.h"
#include "cli/program_arguments.h"
#include "cli/usage_text.h"

using namespace lexiprobe::cli;

namespace {

int Dispatch(const Arguments& all) {
  if (all.empty()) {
    std::fputs(kProgramUsage, stderr);
    return 2;
  }
  const std::string& first = all[0];
  const Arguments rest(all.begin() + 1, all.end());
  if (first == "build") return RunBuild(rest);
  if (first == "verify") return RunVerify(rest);
  if (first == "info") return RunInfo(rest);
  if (first == "dump") return RunDump(rest);
  if (first == "check") return RunCheck(rest);
  if (first == "suggest") return RunSuggest(rest);
  if (first == "list") return RunList(rest);
  if (first == "pipe") return RunPipe(rest);
  if (first == "help" || first == "--help" || first == "-h") {
    std::fputs(kProgramUsage, stdout);
    return 0;
  }
  if (first == "--version" || first == "-v") {
    std::printf("lexiprobe %s\n", kVersion);
    return 0;
  }
  // hunspell-style spellings: the mode letter may come among the options.
  for (const std::string& arg : all) {
    if (arg == "-a") return RunPipe(all);
    if (arg == "-l") return RunList(all);
    if (arg == "-D") return RunListDictionaries(all);
    if (arg == "-vv") return RunPipe(all);
  }
  return ReportUsageError("lexiprobe", "unknown command '" + first + "'");
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Arguments args = ProgramArguments(argc, argv);
    const int status = Dispatch(args);
    // Output that never arrived is a failure, whatever the command found: a
    // closed or full standard output must not pass for an empty answer.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) return ReportError("stdout: write failed");
    return status;
  } catch (const std::bad_alloc&) {
    return ReportError("out of memory");
  } catch (const std::exception& error) {
    return ReportError(error.what());
  }
}
