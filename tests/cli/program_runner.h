#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

namespace lexiprobe::cli_test {

using lexiprobe::testing::ReadFile;
using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// Path of the lexiprobe program under test (set by the build).
const char* ProgramPath();

struct RunResult {
  int exitCode = -1;  // -1: killed by a signal
  std::string out;
  std::string err;
};

// Runs the program with `args`, feeding `input` on stdin, and waits.
RunResult RunProgram(const std::vector<std::string>& args, const std::string& input = "",
                     const std::vector<std::string>& environment = {});
// The same with a program at `program` (a copy of the one under test).
RunResult RunProgramAt(const std::string& program, const std::vector<std::string>& args,
                       const std::string& input = "", const std::vector<std::string>& environment = {});

// A running program spoken to line by line, as an editor speaks to it.
class Conversation {
 public:
  explicit Conversation(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
  ~Conversation();
  Conversation(const Conversation&) = delete;
  Conversation& operator=(const Conversation&) = delete;

  void Send(const std::string& line);  // adds the newline
  void SendBytes(const std::string& bytes);
  // Next output line without its newline; false at end of output or after
  // `timeoutMs` without a whole line.
  bool ReadLine(std::string& line, int timeoutMs = 10000);
  // The next `count` bytes of output, as they are; false at end of output
  // or after `timeoutMs` without them.
  bool ReadBytes(std::size_t count, std::string& bytes, int timeoutMs = 10000);
  // Closes stdin and waits; the exit code.
  int Finish();
  // What it wrote on stderr, once finished.
  const std::string& errors() const { return errors_; }
  // The process (its handle on Windows), to send it a signal.
  int pid() const { return pid_; }

 private:
  std::string errors_;
  int errFromChild_ = -1;
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
  // More output into pending_; false at its end or after `timeoutMs`.
  bool Fill(int timeoutMs);
};

}  // namespace lexiprobe::cli_test
