// File stamps: which file a path names, its size and when it was written.
#include "platform/file_stamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "tests/support/temp_directory.h"

namespace lexiprobe::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;
using testing::WriteFile;

FileStamp Stamp(const std::string& path) {
  FileStamp stamp;
  EXPECT_TRUE(StampOfPath(fs::u8path(path), &stamp)) << path;
  return stamp;
}

TEST(FileStamp, TellsTheFileItsSizeAndItsLastWrite) {
  TempDirectory folder;
  const std::string path = folder / "d\xC3\xA9j\xC3\xA0.lpd";  // not in every ANSI code page
  WriteFile(path, "12345");
  const FileStamp first = Stamp(path);
  EXPECT_EQ(first.size, 5u);
  EXPECT_TRUE(Stamp(folder.path() + "/./d\xC3\xA9j\xC3\xA0.lpd").SameFile(first));

  // Written an hour apart: the stamps are an hour apart, to the nanosecond.
  const fs::file_time_type now = fs::last_write_time(fs::u8path(path));
  fs::last_write_time(fs::u8path(path), now - std::chrono::hours(2));
  const FileStamp earlier = Stamp(path);
  fs::last_write_time(fs::u8path(path), now - std::chrono::hours(1));
  EXPECT_EQ(Stamp(path).modified - earlier.modified, 3600ll * 1000000000);

  // Replaced by another file: the same name, another file.
  WriteFile(folder / "new", "1234567");
  fs::rename(fs::u8path(folder / "new"), fs::u8path(path));
  const FileStamp replaced = Stamp(path);
  EXPECT_FALSE(replaced.SameFile(first));
  EXPECT_EQ(replaced.size, 7u);
}

TEST(FileStamp, NoneForAPathThatNamesNothing) {
  TempDirectory folder;
  FileStamp stamp;
  EXPECT_FALSE(StampOfPath(fs::u8path(folder / "missing"), &stamp));
  EXPECT_FALSE(StampOfPath(fs::path(), &stamp));
}

// What `build -o LIST < LIST` is told by.
TEST(FileStamp, StandardInputIsTheFileItReads) {
  TempDirectory folder;
  WriteFile(folder / "list", "word\n");
  WriteFile(folder / "other", "word\n");
  ASSERT_NE(std::freopen((folder / "list").c_str(), "rb", stdin), nullptr);
  FileStamp in;
  ASSERT_TRUE(StampOfStandardInput(&in));
  EXPECT_TRUE(in.SameFile(Stamp(folder / "list")));
  EXPECT_FALSE(in.SameFile(Stamp(folder / "other")));
  EXPECT_EQ(in.size, 5u);
}

}  // namespace
}  // namespace lexiprobe::platform
