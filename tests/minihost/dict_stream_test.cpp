#include "minihost/dict_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "minihost/file_object.h"
#include "minihost/host_codes.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::minihost::testing {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// A stream over a file of `bytes`, reached the way the plug-in reaches it.
class StreamTest : public ::testing::Test {
 protected:
  lexiprobe::DictStream* OpenOver(const std::string& bytes) {
    FileObject* file = new FileObject(live);
    const std::string path = dir / "data.bin";
    WriteFile(path, bytes);
    EXPECT_EQ(file->SetFilePath(path.c_str(), 1), kOk);
    EXPECT_EQ(file->CheckFileExists(), kOk);
    lexiprobe::DictStream* stream = nullptr;
    EXPECT_EQ(file->GetFileStream(256, &stream), kOk);
    file->Release();
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr) {
      EXPECT_EQ(stream->OpenStream(0, 2), kOk);
    }
    return stream;
  }

  void TearDown() override {
    EXPECT_EQ(live.fileObjects, 0);
    EXPECT_EQ(live.streams, 0);
  }

  TempDirectory dir;
  LiveObjectCounts live;
};

struct ReadCase {
  const char* name;
  std::uint32_t seek;
  std::uint32_t count;
  bool succeeds;
};

// Over the ten bytes "0123456789".
const ReadCase kReads[] = {
    {"whole file", 0, 10, true},
    {"tail", 7, 3, true},
    {"one past the end", 7, 4, false},
    {"zero at the end", 10, 0, true},
    {"one at the end", 10, 1, false},
    {"zero past the end", 50, 0, true},
    {"one past the end after seek", 11, 1, false},
    // Counts that would wrap a position + count sum.
    {"count near 2^32", 5, 0xFFFFFFFFu, false},
    {"seek near 2^32", 0xFFFFFFFFu, 2, false},
};

TEST_F(StreamTest, ReadsDeliverAllBytesOrNone) {
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.name);
    lexiprobe::DictStream* stream = OpenOver("0123456789");
    ASSERT_NE(stream, nullptr);
    ASSERT_EQ(stream->SeekTo(c.seek), kOk);
    // Huge counts must fail on the bounds check, before any byte is copied.
    std::string buffer(16, '#');
    EXPECT_EQ(stream->ReadBytes(&buffer[0], c.count, 0) == kOk, c.succeeds);
    if (c.succeeds) {
      EXPECT_EQ(buffer.substr(0, c.count), std::string("0123456789").substr(c.seek < 10 ? c.seek : 10, c.count));
      EXPECT_EQ(buffer.substr(c.count), std::string(16 - c.count, '#'));
    } else {
      EXPECT_EQ(buffer, std::string(16, '#')) << "a failed read copies nothing";
    }
    stream->Release();
  }
}

TEST_F(StreamTest, PositionAdvancesAndAFailedReadLeavesIt) {
  lexiprobe::DictStream* stream = OpenOver("abcdef");
  ASSERT_NE(stream, nullptr);
  char buffer[8] = {};
  ASSERT_EQ(stream->ReadBytes(buffer, 2, 0), kOk);
  ASSERT_EQ(stream->ReadBytes(buffer + 2, 2, 0), kOk);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  EXPECT_EQ(stream->ReadBytes(buffer, 3, 0), kHostErrReadPastEnd);
  ASSERT_EQ(stream->ReadBytes(buffer, 2, 0), kOk);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  // Opening again starts over.
  ASSERT_EQ(stream->OpenStream(0, 2), kOk);
  ASSERT_EQ(stream->ReadBytes(buffer, 1, 0), kOk);
  EXPECT_EQ(buffer[0], 'a');
  stream->Release();
}

TEST_F(StreamTest, EmptyFileOpensAndOnlyZeroLengthReadsSucceed) {
  lexiprobe::DictStream* stream = OpenOver("");
  ASSERT_NE(stream, nullptr);
  char buffer[1] = {'#'};
  EXPECT_EQ(stream->ReadBytes(buffer, 0, 0), kOk);
  EXPECT_NE(stream->ReadBytes(buffer, 1, 0), kOk);
  EXPECT_EQ(buffer[0], '#');
  stream->Release();
}

TEST_F(StreamTest, ReadsNeedAnOpenStream) {
  lexiprobe::DictStream* stream = OpenOver("abc");
  ASSERT_NE(stream, nullptr);
  char buffer[3];
  ASSERT_EQ(stream->CloseStream(), kOk);
  EXPECT_EQ(stream->ReadBytes(buffer, 1, 0), kHostErrStreamNotOpen);
  EXPECT_EQ(stream->OpenStream(1, 2), kHostErrInvalidArgument) << "the mapping is read-only";
  stream->Release();
}

TEST_F(StreamTest, StreamOutlivesItsFileObjectAndTheFileName) {
  lexiprobe::DictStream* stream = OpenOver("kept");
  ASSERT_NE(stream, nullptr);
  std::filesystem::remove(dir / "data.bin");
  EXPECT_EQ(live.fileObjects, 0);
  EXPECT_EQ(live.streams, 1);
  char buffer[4];
  ASSERT_EQ(stream->ReadBytes(buffer, 4, 0), kOk);
  EXPECT_EQ(std::string(buffer, 4), "kept");
  EXPECT_EQ(stream->AddRef(), 2);
  EXPECT_EQ(stream->Release(), 1);
  EXPECT_EQ(stream->Release(), 0);
}

TEST_F(StreamTest, FileObjectRefusesWhatItCannotOpen) {
  FileObject* file = new FileObject(live);
  EXPECT_NE(file->SetFilePath("", 1), kOk);
  EXPECT_NE(file->SetFilePath(nullptr, 1), kOk);
  lexiprobe::DictStream* stream = reinterpret_cast<lexiprobe::DictStream*>(file);
  EXPECT_NE(file->GetFileStream(256, &stream), kOk) << "no path set";
  EXPECT_EQ(stream, nullptr);

  WriteFile(dir / "plain", "x");
  const struct {
    const char* name;
    std::string path;
  } missing[] = {
      {"no such file", dir / "missing.lpd"},
      {"a directory", dir / ""},
      {"below a file", dir / "plain/inner"},
  };
  for (const auto& c : missing) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(file->SetFilePath(c.path.c_str(), 1), kOk);
    EXPECT_NE(file->CheckFileExists(), kOk);
    stream = reinterpret_cast<lexiprobe::DictStream*>(file);
    EXPECT_NE(file->GetFileStream(256, &stream), kOk);
    EXPECT_EQ(stream, nullptr);
  }
  EXPECT_EQ(file->Release(), 0);
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
