/*
 * Checks that a file is read whole when it is a regular file within the limit, and that a larger
 * or missing file, a folder or a fifo is refused. On POSIX systems it also covers a file opened on
 * descriptor 0.
 */
#include "suggest/regular_file.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_directory.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace lexiprobe::suggest {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

TEST(RegularFile, ReadsARegularFileWholeWithinItsLimitAndNothingElse) {
  TempDirectory dir;
  WriteFile(dir / "index.lps", "0123456789");
  WriteFile(dir / "empty", "");
  // The limit is inclusive: ten bytes are read with a limit of 10 and refused with 9.
  const struct {
    const char* name;
    std::string path;
    std::uint64_t limit;
    bool read;
    const char* bytes;
  } cases[] = {
      {"a file", dir / "index.lps", 10, true, "0123456789"}, {"an empty file", dir / "empty", 10, true, ""},
      {"over the limit", dir / "index.lps", 9, false, ""},   {"missing", dir / "none", 10, false, ""},
      {"a folder", dir.path(), 1 << 20, false, ""},
  };
  for (const auto& c : cases) {
    std::string out;
    EXPECT_EQ(RegularFile::ReadAll(c.path, c.limit, out), c.read) << c.name;
    // What a refused read leaves in `out` is not checked.
    if (c.read) {
      EXPECT_EQ(out, c.bytes) << c.name;
    }
  }
}

#ifndef _WIN32
// A process started with standard input closed is given descriptor 0 for
// the first file it opens: the file reads as any other.
TEST(RegularFile, AFileOnDescriptorZeroReads) {
  TempDirectory dir;
  WriteFile(dir / "index.lps", "0123456789");
  // POSIX gives a newly opened file the lowest free descriptor, so closing 0 makes the next open
  // receive it. The copy lets standard input be put back before the results are checked.
  const int saved = ::dup(0);
  ::close(0);
  std::string out;
  const bool read = RegularFile::ReadAll(dir / "index.lps", 100, out);
  ::dup2(saved, 0);
  ::close(saved);
  EXPECT_TRUE(read);
  EXPECT_EQ(out, "0123456789");
}

TEST(RegularFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  TempDirectory dir;
  // Nothing ever writes to this fifo, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::string out;
  EXPECT_FALSE(RegularFile::ReadAll(dir / "fifo", 100, out));
}
#endif

}  // namespace
}  // namespace lexiprobe::suggest
