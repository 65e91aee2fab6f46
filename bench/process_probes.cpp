/*
 * Runs other processes and measures them: ProbeMemory starts this same program again for one
 * checker and reads its figures through a pipe, and TimeCommand times a command from start to
 * exit. RunMemoryProbe is the child's side of the first. It prints four numbers in the order
 * ProbeMemory parses them, so the two must change together.
 */
#include "bench/process_probes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "bench/clock.h"
#include "bench/tokens.h"

// POSIX leaves it to the program to declare this; the children inherit the environment through it.
extern char** environ;

namespace lexiprobe::bench {

namespace {

struct Resident {
  long total = 0;
  long file = 0;  // file-backed pages (mapped files, shared with the page cache)
};

// Resident bytes of this process, from /proc/self/statm.
Resident ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  // The first three fields of statm, counted in pages: 250 resident pages of 4096 bytes make
  // 1024000 bytes.
  long size = 0, resident = 0, shared = 0;
  statm >> size >> resident >> shared;
  const long page = sysconf(_SC_PAGESIZE);
  return {resident * page, shared * page};
}

}  // namespace

MemoryFigures ProbeMemory(const std::string& self, const CheckerSetup& setup, const std::string& textPath,
                          std::size_t maxTokens) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  const std::string tokens = std::to_string(maxTokens);
  // Seven arguments with the program name, which is the count main tests for. An empty extra is
  // still passed as an argument, so the positions hold.
  std::vector<std::string> args = {self, "--probe-memory", setup.kind, setup.dict, setup.extra, textPath, tokens};
  std::vector<char*> argv;
  // These pointers lead into args, which must stay alive and unchanged until the spawn returns.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent has to drop its write end, or the read loop below would never see end of file.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + self);
  }
  std::string output;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after the output is drained, so the child can't be stuck on a full pipe.
  waitpid(pid, &status, 0);
  MemoryFigures m;
  std::istringstream in(output);
  long before = 0, opened = 0, passed = 0, passedFile = 0;
  // A probe that fails, or prints too little, costs only its own figures: a message goes to stderr
  // and the run continues.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && (in >> before >> opened >> passed >> passedFile)) {
    m.openBytes = opened - before;
    m.afterPass = passed - before;
    m.afterPassFile = passedFile;
  } else {
    std::cerr << "memory probe of " << setup.label << " failed\n";
  }
  return m;
}

// Expects kind, dictionary, extra, text path and token limit; the kind also serves as the label.
int RunMemoryProbe(char** argv) {
  const CheckerSetup setup{argv[0], argv[0], argv[1], argv[2]};
  std::unique_ptr<Checker> checker = MakeChecker(setup);
  // The stream is loaded only after the open is measured: the memory its
  // loading frees would otherwise be handed to the open without showing.
  const Resident before = ResidentBytes();
  checker->Open();
  const Resident opened = ResidentBytes();
  const std::vector<std::string> tokens = LoadTokens(argv[3], std::strtoull(argv[4], nullptr, 10));
  // Taken after loading, so that the memory of the tokens themselves can be left out.
  const Resident loaded = ResidentBytes();
  checker->CheckAll(tokens);
  const Resident passed = ResidentBytes();
  const long passedFile = (opened.file - before.file) + (passed.file - loaded.file);
  // The third figure is the open size plus the growth during the pass. With 5 MB before, 9 opened,
  // 30 loaded and 32 passed, it is 9 + 2 = 11, and the parent reports 11 - 5 = 6.
  std::cout << before.total << " " << opened.total << " " << opened.total + (passed.total - loaded.total) << " "
            << passedFile << "\n";
  return 0;
}

double TimeCommand(const std::vector<std::string>& command, const std::string& stdinPath) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // With an empty path the child keeps this process's standard input.
  if (!stdinPath.empty()) posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, stdinPath.c_str(), O_RDONLY, 0);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  // Looks a bare name such as aspell up in PATH. The clock is already running, so process start
  // counts towards the time.
  const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) throw std::runtime_error("cannot start " + args[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double ns = NsSince(start);
  // A command that fails throws, so its time never joins the samples.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return ns;
}

std::string SelfPath() {
  char self[4096];
  // readlink adds no terminator, so one byte is held back for the zero written below.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) throw std::runtime_error("cannot find this program");
  self[n] = 0;
  return self;
}

}  // namespace lexiprobe::bench
