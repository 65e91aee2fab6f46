#include "minihost/watched_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "minihost/host_codes.h"
#include "minihost/native_path.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::minihost::testing {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

class WatchedFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<ReadOnlyFile> Open(const std::string& name) {
    std::unique_ptr<ReadOnlyFile> file;
    EXPECT_EQ(ReadOnlyFile::Open(NativePathFromUtf8(dir / name), &file), kOk);
    return file;
  }

  TempDirectory dir;
};

// A file written just now, and opened just now, may be written again within
// one time stamp: then the bytes read at opening decide.
TEST_F(WatchedFileTest, WhileTimeStampsCannotBeTrustedTheOpeningBytesAreComparedAgain) {
  WriteFile(dir / "d", "header and index, then buckets");
  const struct {
    const char* name;
    std::string openingBytes;  // what the plug-in is taken to have read at opening
    std::int64_t openedAfterWrite;
    bool changed;
  } cases[] = {
      {"same bytes, just written", "header and index", 0, false},
      {"other bytes, just written", "header and INDEX", 0, true},
      {"other bytes, opened long after the last write", "header and INDEX", 10 * WatchedFile::kTimeStampGrain, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ReadOnlyFile> file = Open("d");
    ASSERT_TRUE(file);
    const std::int64_t written = file->stampAtOpen().modified;
    WatchedFile watched(std::move(file), written + c.openedAfterWrite);
    // In two reads, as header and index are read: one record from offset 0.
    watched.NoteOpeningRead(0, c.openingBytes.data(), 7);
    watched.NoteOpeningRead(7, c.openingBytes.data() + 7, static_cast<std::uint32_t>(c.openingBytes.size() - 7));
    watched.NoteOpeningRead(100, "not at the opening", 5);
    EXPECT_EQ(watched.Changed(), c.changed);
  }
}

TEST_F(WatchedFileTest, AFileWrittenOrReplacedIsChangedOneDeletedIsNot) {
  const struct {
    const char* name;
    void (*change)(const TempDirectory&);
    bool changed;
  } cases[] = {
      {"untouched", [](const TempDirectory&) {}, false},
      {"deleted: the file held is still whole",
       [](const TempDirectory& d) { std::filesystem::remove(std::filesystem::u8path(d / "d")); }, false},
      {"replaced by a rename",
       [](const TempDirectory& d) {
         WriteFile(d / "new", "0123456789");
         std::filesystem::rename(std::filesystem::u8path(d / "new"), std::filesystem::u8path(d / "d"));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(dir / "d", "0123456789");
    std::unique_ptr<ReadOnlyFile> file = Open("d");
    ASSERT_TRUE(file);
    WatchedFile watched(std::move(file), WallClockNanoseconds());
    std::error_code refused;
    try {
      c.change(dir);
    } catch (const std::filesystem::filesystem_error& error) {
      refused = error.code();
    }
#if defined(_WIN32)
    // Renaming over a file open for reading may be refused on Windows; then
    // nothing changed.
    if (refused) {
      EXPECT_FALSE(watched.Changed());
      continue;
    }
#endif
    ASSERT_FALSE(refused) << refused.message();
    EXPECT_EQ(watched.Changed(), c.changed);
  }
}

#if !defined(_WIN32)
// Windows lets nobody write to a file a stream holds.
TEST_F(WatchedFileTest, AFileWrittenInPlaceIsChanged) {
  WriteFile(dir / "d", "0123456789");
  std::unique_ptr<ReadOnlyFile> file = Open("d");
  ASSERT_TRUE(file);
  WatchedFile watched(std::move(file), WallClockNanoseconds());
  WriteFile(dir / "d", "0123456789 and more");
  EXPECT_TRUE(watched.Changed());
}
#endif

}  // namespace
}  // namespace lexiprobe::minihost::testing
