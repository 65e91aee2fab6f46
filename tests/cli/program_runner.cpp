/*
 * Starts the program under test as a child process on POSIX and talks to it through three pipes.
 * RunProgramAt makes one whole exchange, while Conversation keeps the parent's pipe ends open
 * between calls and holds output that was read but not yet asked for in pending_. Both close the
 * child's ends right after Spawn, because a reader sees the end of a pipe only when its last write
 * end is closed. Finish closes stdin, collects stderr and reaps the child, so errors() has its
 * text only after it.
 */
#include "tests/cli/program_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace lexiprobe::cli_test {

const char* ProgramPath() { return LEXIPROBE_PROGRAM; }

namespace {

pid_t Spawn(std::string program, const std::vector<std::string>& args, const std::vector<std::string>& environment,
            int in, int out, int err) {
  // execv takes a null-terminated array of writable pointers, so the strings are copied, and all
  // of it is built before fork.
  std::vector<char*> argv;
  argv.push_back(program.data());
  std::vector<std::string> copies(args);
  for (auto& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    // dup2 leaves close-on-exec off on the copies, so 0, 1 and 2 survive execv while the O_CLOEXEC
    // originals close by themselves.
    dup2(in, 0);
    dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
    // from the test process.
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Drain(int fd) {
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      // An interrupted read is tried again; another error ends the text like end of file does,
      // keeping what was read.
      break;
    }
  }
  return text;
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& args, const std::string& input,
                     const std::vector<std::string>& environment) {
  return RunProgramAt(ProgramPath(), args, input, environment);
}

RunResult RunProgramAt(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                       const std::vector<std::string>& environment) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = Spawn(program, args, environment, in[0], out[1], err[1]);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Writing to a child that has closed its stdin would otherwise kill the test process; now write
  // fails and the feeder stops.
  signal(SIGPIPE, SIG_IGN);
  // Input has its own thread: with more than a pipe holds, this side would block writing while the
  // child blocks on output that nobody reads.
  std::thread feeder([&] {
    std::size_t done = 0;
    while (done < input.size()) {
      const ssize_t n = write(in[1], input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    close(in[1]);
  });
  RunResult result;
  std::thread errReader([&] { result.err = Drain(err[0]); });
  result.out = Drain(out[0]);
  errReader.join();
  feeder.join();
  close(out[0]);
  close(err[0]);
  result.exitCode = Wait(pid);
  return result;
}

Conversation::Conversation(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  pid_ = Spawn(ProgramPath(), args, environment, in[0], out[1], err[1]);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  errFromChild_ = err[0];
  signal(SIGPIPE, SIG_IGN);
}

Conversation::~Conversation() {
  if (pid_ > 0) Finish();
}

void Conversation::Send(const std::string& line) { SendBytes(line + "\n"); }

void Conversation::SendBytes(const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(toChild_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

bool Conversation::Fill(int timeoutMs) {
  pollfd ready{fromChild_, POLLIN, 0};
  if (poll(&ready, 1, timeoutMs) <= 0) return false;
  char buffer[65536];
  const ssize_t n = read(fromChild_, buffer, sizeof buffer);
  // poll also reports a hang-up as ready; read then gives 0, the end of output.
  if (n <= 0) return false;
  pending_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool Conversation::ReadLine(std::string& line, int timeoutMs) {
  for (;;) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos) {
      // One read can bring several lines: from "a\nb" this hands out "a" and leaves "b" for the
      // next call.
      line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return true;
    }
    if (!Fill(timeoutMs)) return false;
  }
}

bool Conversation::ReadBytes(std::size_t count, std::string& bytes, int timeoutMs) {
  while (pending_.size() < count) {
    if (!Fill(timeoutMs)) return false;
  }
  bytes = pending_.substr(0, count);
  pending_.erase(0, count);
  return true;
}

int Conversation::Finish() {
  if (toChild_ >= 0) close(toChild_);
  toChild_ = -1;
  std::thread errReader([&] { errors_ = Drain(errFromChild_); });
  // The remaining output is thrown away, but it must be read so that the child can finish writing
  // and exit.
  Drain(fromChild_);
  errReader.join();
  close(fromChild_);
  close(errFromChild_);
  const int code = Wait(pid_);
  pid_ = -1;
  return code;
}

}  // namespace lexiprobe::cli_test
