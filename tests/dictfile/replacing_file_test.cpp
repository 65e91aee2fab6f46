#include "dictfile/replacing_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_directory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lexiprobe::dictfile {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

std::string OwnProcess() {
#ifdef _WIN32
  return std::to_string(::GetCurrentProcessId());
#else
  return std::to_string(::getpid());
#endif
}

// A temporary file beside the target is cleared when it is a killed run's:
// named by a process that is gone, and older than a minute.
TEST(ReplacingFile, ClearsOnlyTheLeftoversOfRunsThatAreGone) {
  TempDirectory dir;
  const std::string gone = "99999999";  // above any process number
  struct Case {
    std::string name;
    bool old;
    bool cleared;
  };
  std::vector<Case> cases = {
      {"d.lpd.tmp" + gone + "-12", true, true},
      {"d.lpd.tmp" + gone + "-34", false, false},  // just written: maybe not by a killed run
      {"d.lpd.tmp" + OwnProcess() + "-7", true, false},
      {"d.lpd.tmp" + gone, true, false},
      {"d.lpd.tmp" + gone + "-1x", true, false},
      {"d.lpd.tmpx-1", true, false},
      {"e.lpd.tmp" + gone + "-1", true, false},  // another file's
  };
#ifndef _WIN32
  // A run still going (a child that waits), among leftovers of runs that are gone.
  const pid_t running = ::fork();
  if (running == 0) {
    ::pause();
    ::_exit(0);
  }
  struct Ended {
    pid_t pid;
    ~Ended() {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  } ended{running};
  cases.push_back({"d.lpd.tmp" + std::to_string(running) + "-9", true, false});
  for (int i = 0; i < 8; ++i) cases.push_back({"d.lpd.tmp" + gone + "-" + std::to_string(100 + i), true, true});
#endif
  const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
  for (const auto& c : cases) {
    WriteFile(dir / c.name, "x");
    if (c.old) std::filesystem::last_write_time(std::filesystem::u8path(dir / c.name), longAgo);
  }
  ReplacingFile file(dir / "d.lpd");
  file.Commit();
  for (const auto& c : cases) {
    EXPECT_EQ(std::filesystem::exists(std::filesystem::u8path(dir / c.name)), !c.cleared) << c.name;
  }
}

}  // namespace
}  // namespace lexiprobe::dictfile
