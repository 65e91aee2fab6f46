#pragma once

#include <string>
#include <vector>

#include "bench/checkers.h"

namespace lexiprobe::bench {

// What opening a dictionary costs in resident memory, each figure from a
// fresh process that holds nothing else.
struct MemoryFigures {
  long openBytes = -1;      // resident bytes added by opening
  long afterPass = -1;      // resident bytes added once a pass over the stream has run
  long afterPassFile = -1;  // the file-backed part of afterPass
};

// Runs `self` (this program) again as `--probe-memory` for one checker over
// the text at `textPath`; -1 figures when the child fails.
MemoryFigures ProbeMemory(const std::string& self, const CheckerSetup& setup, const std::string& textPath,
                          std::size_t maxTokens);

// The child's side: argv holds kind, dict, extra, text path, token limit.
// Prints the resident figures for ProbeMemory to read.
int RunMemoryProbe(char** argv);

// Wall time in ns of one command, its output thrown away; throws when it
// cannot start or fails.
double TimeCommand(const std::vector<std::string>& command, const std::string& stdinPath);

// The path of this program.
std::string SelfPath();

}  // namespace lexiprobe::bench
