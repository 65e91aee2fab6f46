/*
 * Checks on real processes that a signal removes the registered files and still ends the program
 * as that signal would. Each case forks a child that registers a folder and a file and raises the
 * signal; the parent then looks at how the child ended and at what is left on disk. The tests
 * exist only outside Windows, as they need fork and waitpid.
 */
#include "dictfile/removed_on_signal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_directory.h"

#if !defined(_WIN32)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lexiprobe::dictfile {
namespace {

#if !defined(_WIN32)
using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// In a child process of its own: the signal ends it.
int EndedBy(int signal, bool ignoredAtStart, const std::string& folder, const std::string& file) {
  const pid_t child = ::fork();
  if (child == 0) {
    // Set either way: a run started in the background has SIGINT ignored already.
    ::signal(signal, ignoredAtStart ? SIG_IGN : SIG_DFL);
    {
      RemovedOnSignal keepFolder(folder, true);
      RemovedOnSignal keepFile(file);
      ::raise(signal);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 0 means the child went on to its _exit, which happens only when the signal is ignored; no
  // signal has that number.
  return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(RemovedOnSignal, AnInterruptedRunLeavesNoFileBehindAndEndsAsTheSignalWould) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDirectory dir;
    const std::string folder = dir / "private";
    std::filesystem::create_directory(folder);
    WriteFile(folder + "/file", "x");
    EXPECT_EQ(EndedBy(signal, false, folder, folder + "/file"), signal);
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the file, then its folder";
  }
}

TEST(RemovedOnSignal, ASignalIgnoredFromTheStartStaysIgnored) {
  TempDirectory dir;
  WriteFile(dir / "file", "x");
  EXPECT_EQ(EndedBy(SIGHUP, true, dir / "none", dir / "file"), 0) << "nohup: the program goes on";
  // Both guards were destroyed normally before the child's _exit, so this also shows that their
  // end alone leaves the file in place.
  EXPECT_TRUE(std::filesystem::exists(dir / "file"));
}
#endif

}  // namespace
}  // namespace lexiprobe::dictfile
