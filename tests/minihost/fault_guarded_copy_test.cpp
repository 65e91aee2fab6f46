#include "minihost/fault_guarded_copy.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/temp_directory.h"

namespace lexiprobe::minihost::testing {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// Two pages of a file, mapped, and then the file cut to one page: reading
// the second page raises a bus error.
class CutShortMapping {
 public:
  explicit CutShortMapping(const TempDirectory& dir) : page_(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE))) {
    const std::string path = dir / "cut";
    WriteFile(path, std::string(2 * page_, 'x'));
    fd_ = ::open(path.c_str(), O_RDWR);
    void* view = ::mmap(nullptr, 2 * page_, PROT_READ, MAP_SHARED, fd_, 0);
    bytes_ = view == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(view);
    if (fd_ < 0 || bytes_ == nullptr || ::ftruncate(fd_, static_cast<off_t>(page_)) != 0) std::abort();
  }
  ~CutShortMapping() {
    ::munmap(const_cast<unsigned char*>(bytes_), 2 * page_);
    ::close(fd_);
  }
  const unsigned char* kept() const { return bytes_; }
  const unsigned char* cutOff() const { return bytes_ + page_; }

 private:
  std::size_t page_;
  int fd_ = -1;
  const unsigned char* bytes_ = nullptr;
};

// Each case runs in a process of its own: the guard takes over the bus error
// handler once per process, and keeps the one it found.
class FaultGuardedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
  TempDirectory dir;
};

// Copies from the kept page, then from the cut-off one, then twice more.
// Returns 0 when each went as it should.
int CopyAroundTheCut(const CutShortMapping& mapping) {
  unsigned char buffer[16] = {};
  for (int round = 0; round < 3; ++round) {
    if (!FaultGuardedCopy(buffer, mapping.kept(), sizeof buffer) || buffer[15] != 'x') return 1;
    if (FaultGuardedCopy(buffer, mapping.cutOff(), sizeof buffer)) return 2;
  }
  return 0;
}

TEST_F(FaultGuardedCopyTest, EveryFaultInACopyFailsThatCopyAlone) {
  EXPECT_EXIT(
      {
        CutShortMapping mapping(dir);
        std::exit(CopyAroundTheCut(mapping));
      },
      ::testing::ExitedWithCode(0), "");
}

void PlainHandler(int signal) { ::_exit(signal == SIGBUS ? 40 : 1); }
void InfoHandler(int signal, siginfo_t* info, void*) { ::_exit(signal == SIGBUS && info != nullptr ? 41 : 1); }

// A bus error outside any copy goes to the handler that was there before the
// guard's, or ends the process as it would have without the guard.
TEST_F(FaultGuardedCopyTest, AFaultOutsideACopyReachesTheHandlerThereBefore) {
  const struct {
    const char* name;
    void (*install)();
    int exitCode;  // -1: killed by the bus error
  } cases[] = {
      {"plain handler", [] { ::signal(SIGBUS, PlainHandler); }, 40},
      {"handler with information",
       [] {
         struct sigaction action;
         std::memset(&action, 0, sizeof action);
         action.sa_sigaction = InfoHandler;
         action.sa_flags = SA_SIGINFO;
         sigemptyset(&action.sa_mask);
         ::sigaction(SIGBUS, &action, nullptr);
       },
       41},
      {"the default action", [] { ::signal(SIGBUS, SIG_DFL); }, -1},
      {"ignored", [] { ::signal(SIGBUS, SIG_IGN); }, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto faultOutside = [&] {
      c.install();
      CutShortMapping mapping(dir);
      // A fault inside a copy stays there, the handler before is not called.
      if (CopyAroundTheCut(mapping) != 0) std::exit(1);
      const volatile unsigned char* outside = mapping.cutOff();
      std::exit(*outside == 'x' ? 2 : 3);
    };
    if (c.exitCode < 0) {
      EXPECT_EXIT(faultOutside(), ::testing::KilledBySignal(SIGBUS), "");
    } else {
      EXPECT_EXIT(faultOutside(), ::testing::ExitedWithCode(c.exitCode), "");
    }
  }
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
#endif
