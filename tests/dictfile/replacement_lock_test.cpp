#include "dictfile/replacement_lock.h"

#include <gtest/gtest.h>

#include "tests/support/temp_directory.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lexiprobe::dictfile {
namespace {

using lexiprobe::testing::TempDirectory;

// Whether another open of `folder` can lock it now, without waiting.
bool FolderFree(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// The folder is locked while the lock lives and free once it goes, also when
// its descriptor is the first of all (a run started with standard input
// closed, as a service may be).
TEST(ReplacementLock, HoldsTheFolderWhileItLivesAndNoLonger) {
  TempDirectory dir;
  for (const bool inputClosed : {false, true}) {
    const int saved = inputClosed ? ::dup(0) : -1;
    if (inputClosed) ::close(0);
    bool heldWhileAlive = false;
    {
      const ReplacementLock lock(dir / "words.txt");
      heldWhileAlive = !FolderFree(dir.path());
    }
    const bool freeAfter = FolderFree(dir.path());
    if (inputClosed) {
      ::dup2(saved, 0);
      ::close(saved);
    }
    EXPECT_TRUE(heldWhileAlive) << "input closed " << inputClosed;
    EXPECT_TRUE(freeAfter) << "input closed " << inputClosed;
  }
}

}  // namespace
}  // namespace lexiprobe::dictfile
#endif
