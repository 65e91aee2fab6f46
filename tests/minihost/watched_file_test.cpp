#include "minihost/watched_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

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
// Windows lets nobody write to a file a stream holds. A writer may set the
// modification time back to what it was; the size, or the bytes read at
// opening, still tell.
TEST_F(WatchedFileTest, AFileWrittenInPlaceIsChangedWhateverItsTimeStamp) {
  const struct {
    const char* name;
    const char* rewritten;
    bool timeSetBack;
    bool changed;
  } cases[] = {
      {"grown", "0123456789 and more", false, true},
      {"grown, its time set back", "0123456789 and more", true, true},
      {"the opening bytes rewritten, its time set back", "0123ABCD89", true, true},
      {"the same bytes written again, its time set back", "0123456789", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / "d";
    WriteFile(path, "0123456789");
    // Written long before it is opened: the time stamps alone would be trusted.
    const auto written = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60);
    std::filesystem::last_write_time(std::filesystem::u8path(path), written);
    std::unique_ptr<ReadOnlyFile> file = Open("d");
    ASSERT_TRUE(file);
    WatchedFile watched(std::move(file), WallClockNanoseconds());
    watched.NoteOpeningRead(0, "01234567", 8);
    ASSERT_FALSE(watched.Changed());
    // Past the status time's grain, so that the write moves it.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    WriteFile(path, c.rewritten);
    if (c.timeSetBack) std::filesystem::last_write_time(std::filesystem::u8path(path), written);
    EXPECT_EQ(watched.Changed(), c.changed);
  }
}
#endif

}  // namespace
}  // namespace lexiprobe::minihost::testing
