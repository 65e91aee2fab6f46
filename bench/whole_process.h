#pragma once

#include <string>
#include <vector>

namespace lexiprobe::bench {

// One run of a program as a whole process: wall time from start to exit and
// its peak resident memory.
struct ProcessRun {
  double ns = 0;
  long peakKiB = 0;
  int exitCode = -1;  // -1 when it did not exit normally
};

// Runs `command` (searched in PATH) under GNU time (/usr/bin/time) with stdin from `stdinPath` (none when
// empty), stdout to `stdoutPath` (/dev/null when empty) and stderr to
// /dev/null. Throws when it cannot start.
ProcessRun RunProcess(const std::vector<std::string>& command, const std::string& stdinPath,
                      const std::string& stdoutPath = "");

}  // namespace lexiprobe::bench
