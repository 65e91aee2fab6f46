#include "bench/whole_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace lexiprobe::bench {

ProcessRun RunProcess(const std::vector<std::string>& command, const std::string& stdinPath,
                      const std::string& stdoutPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = stdoutPath.empty() ? "/dev/null" : stdoutPath;
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (!stdinPath.empty()) posix_spawn_file_actions_addopen(&actions, 0, stdinPath.c_str(), O_RDONLY, 0);
  // GNU time forks the command from its own small process and reports that
  // child's peak. Measured straight from here, the peak would include this
  // harness's: Linux carries the high-water mark of the memory a process
  // had before exec over into what it runs.
  char peakFile[] = "/tmp/lexiprobe-bench-peak-XXXXXX";
  const int peakFd = mkstemp(peakFile);
  if (peakFd < 0) throw std::runtime_error("cannot make a temporary file");
  close(peakFd);
  std::vector<std::string> args = {"/usr/bin/time", "-f", "%M", "-o", peakFile};
  args.insert(args.end(), command.begin(), command.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  ProcessRun run;
  run.ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // time writes "Command exited with non-zero status N" first when it did.
  std::ifstream peak(peakFile);
  for (std::string line; std::getline(peak, line);) {
    if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) run.peakKiB = std::stol(line);
  }
  std::remove(peakFile);
  return run;
}

}  // namespace lexiprobe::bench
