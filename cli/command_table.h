#pragma once

#include <string>
#include <vector>

namespace lexiprobe::cli {

// Each subcommand takes the arguments after its name and returns the exit
// code. Errors are one line on stderr: "lexiprobe: FILE: what".
using Arguments = std::vector<std::string>;

int RunBuild(const Arguments& args);
int RunVerify(const Arguments& args);
int RunInfo(const Arguments& args);
int RunDump(const Arguments& args);
int RunCheck(const Arguments& args);
int RunList(const Arguments& args);
int RunPipe(const Arguments& args);
int RunListDictionaries(const Arguments& args);

// Shared by the subcommands.
int ReportError(const std::string& message);  // prints, returns 2
int ReportUsageError(const std::string& command, const std::string& message);
bool WantsHelp(const Arguments& args);

extern const char* const kVersion;

}  // namespace lexiprobe::cli
