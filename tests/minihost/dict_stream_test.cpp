/*
 * Tests reading a dictionary through a FileObject and the stream it hands out: bounds, position,
 * lifetime, and files that are missing, cut short or of the wrong kind. Most tests get their
 * stream from OpenOver, which lets go of the file object at once, so the stream has to stand
 * alone. Both kinds of object are reference counted and tallied in live. The fixture checks that
 * tally after each test, so a forgotten Release fails the test that made it.
 */
#include "minihost/dict_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
  // The caller owns the one reference to the returned stream and must release it. The result may
  // be null after a failure: EXPECT is used here because ASSERT cannot leave a function that
  // returns a value, so callers assert on the pointer themselves.
  lexiprobe::DictStream* OpenOver(const std::string& bytes) {
    FileObject* file = new FileObject(live, opened);
    const std::string path = dir / "data.bin";
    WriteFile(path, bytes);
    EXPECT_EQ(file->SetFilePath(path.c_str(), 1), kOk);
    EXPECT_EQ(file->CheckFileExists(), kOk);
    lexiprobe::DictStream* stream = nullptr;
    EXPECT_EQ(file->GetFileStream(256, &stream), kOk);
    // Released before the stream is opened or read, so the stream cannot depend on the file object
    // still being there.
    file->Release();
    EXPECT_NE(stream, nullptr);
    if (stream != nullptr) {
      EXPECT_EQ(stream->OpenStream(0, 2), kOk);
    }
    return stream;
  }

  // Runs after the test body, when whatever it created must have been released.
  void TearDown() override {
    EXPECT_EQ(live.fileObjects, 0);
    EXPECT_EQ(live.streams, 0);
  }

  TempDirectory dir;
  LiveObjectCounts live;
  OpenedFiles opened;
};

struct ReadCase {
  const char* name;
  std::uint32_t seek;
  // In 32 bits, 5 + 0xFFFFFFFF wraps to 4 and 0xFFFFFFFF + 2 wraps to 1. Both would look as if
  // they lay inside the ten bytes, so a check that adds first would let them through.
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
    // Seeking past the end succeeds; the bounds are judged by the read that follows, and a read of
    // no bytes passes even at 50.
    ASSERT_EQ(stream->SeekTo(c.seek), kOk);
    // Huge counts must fail on the bounds check, before any byte is copied.
    std::string buffer(16, '#');
    EXPECT_EQ(stream->ReadBytes(&buffer[0], c.count, 0) == kOk, c.succeeds);
    if (c.succeeds) {
      // substr throws when it starts past the end of the string, so a seek beyond 10 is brought
      // back to 10, where the expected text is empty.
      EXPECT_EQ(buffer.substr(0, c.count), std::string("0123456789").substr(c.seek < 10 ? c.seek : 10, c.count));
      // The '#' filling shows that nothing was written behind the bytes asked for.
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
  // Four of six bytes are used up, so 3 is one too many. The position must stay at 4 for the next
  // read to give "ef".
  EXPECT_EQ(stream->ReadBytes(buffer, 3, 0), kHostErrReadPastEnd);
  ASSERT_EQ(stream->ReadBytes(buffer, 2, 0), kOk);
  EXPECT_EQ(std::string(buffer, 2), "ef");
  // Opening again starts over.
  ASSERT_EQ(stream->OpenStream(0, 2), kOk);
  ASSERT_EQ(stream->ReadBytes(buffer, 1, 0), kOk);
  EXPECT_EQ(buffer[0], 'a');
  stream->Release();
}

// An empty file is a case of its own because POSIX mmap refuses a length of zero.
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
  // Closing ends reading but not the object's life: calls on it still answer, and the reference
  // must still be released below.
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
  // The stream is alive on its own count, with its file object gone and the file's name removed.
  EXPECT_EQ(live.streams, 1);
  char buffer[4];
  ASSERT_EQ(stream->ReadBytes(buffer, 4, 0), kOk);
  EXPECT_EQ(std::string(buffer, 4), "kept");
  // AddRef and Release return the new count. OpenOver's reference is the first, so it takes two
  // releases to reach 0.
  EXPECT_EQ(stream->AddRef(), 2);
  EXPECT_EQ(stream->Release(), 1);
  EXPECT_EQ(stream->Release(), 0);
}

TEST_F(StreamTest, FileObjectRefusesWhatItCannotOpen) {
  FileObject* file = new FileObject(live, opened);
  EXPECT_NE(file->SetFilePath("", 1), kOk);
  EXPECT_NE(file->SetFilePath(nullptr, 1), kOk);
  // Starts as a pointer that is not null, and is not followed, so that finding null afterwards
  // proves the failed call cleared it. The loop below sets it again before each attempt for the
  // same reason.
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
    // Setting a path does not look at the file system, so a bad one is accepted here and refused
    // by the two calls that follow.
    ASSERT_EQ(file->SetFilePath(c.path.c_str(), 1), kOk);
    EXPECT_NE(file->CheckFileExists(), kOk);
    stream = reinterpret_cast<lexiprobe::DictStream*>(file);
    EXPECT_NE(file->GetFileStream(256, &stream), kOk);
    EXPECT_EQ(stream, nullptr);
  }
  EXPECT_EQ(file->Release(), 0);
}

TEST_F(StreamTest, AFileCutShortUnderTheStreamIsAReadFailureNotACrash) {
  // Several pages, so that the cut leaves whole pages of the mapping with no
  // file behind them; and a file too large to be mapped, read in place.
  for (const std::uint32_t size : {200000u, 3000000u}) {
    SCOPED_TRACE(size);
    std::string bytes(size, 'x');
    bytes[size - 1] = 'y';
    lexiprobe::DictStream* stream = OpenOver(bytes);
    ASSERT_NE(stream, nullptr);
    std::string buffer(1000, '#');
    // The last 1000 bytes end in the single 'y', which shows that the end of the file was reached
    // before it is cut.
    ASSERT_EQ(stream->SeekTo(size - 1000), kOk);
    ASSERT_EQ(stream->ReadBytes(&buffer[0], 1000, 0), kOk);
    EXPECT_EQ(buffer, bytes.substr(size - 1000));
    std::error_code cut;
    std::filesystem::resize_file(dir / "data.bin", 100, cut);
#if defined(_WIN32)
    // The stream's handle lets nobody write to the file, or cut it.
    EXPECT_TRUE(cut) << "the file was cut while a stream read it";
#else
    ASSERT_FALSE(cut) << cut.message();
    // For the smaller file this is offset 150,000, far past the 100 bytes left. The range is still
    // inside the size the stream was opened with, so the bounds check alone would let it through,
    // and touching a mapped page with no file behind it raises SIGBUS.
    ASSERT_EQ(stream->SeekTo(size - 50000), kOk);
    EXPECT_EQ(stream->ReadBytes(&buffer[0], 1000, 0), kHostErrFileChanged);
    ASSERT_EQ(stream->SeekTo(0), kOk);
    EXPECT_EQ(stream->ReadBytes(&buffer[0], 100, 0), kOk) << "what the file still holds reads as before";
    EXPECT_EQ(buffer.substr(0, 100), std::string(100, 'x'));
#endif
    stream->Release();
  }
}

#if !defined(_WIN32)
// A host started with standard input closed is given descriptor 0 for the
// first file it opens: a dictionary there opens and reads as any other.
TEST_F(StreamTest, ADictionaryOnDescriptorZeroOpensAndReads) {
  // Keeps standard input so that it can be put back. POSIX hands out the lowest free descriptor,
  // so once 0 is closed, the next file opened gets it.
  const int saved = ::dup(0);
  ::close(0);
  lexiprobe::DictStream* stream = OpenOver("0123456789");
  std::string buffer(10, '#');
  // The outcome is stored and checked only after descriptor 0 is restored. An ASSERT here would
  // return early and leave the rest of the test program without its standard input.
  const bool read = stream != nullptr && stream->ReadBytes(&buffer[0], 10, 0) == kOk;
  if (stream != nullptr) stream->Release();
  ::dup2(saved, 0);
  ::close(saved);
  EXPECT_TRUE(read);
  EXPECT_EQ(buffer, "0123456789");
}

TEST_F(StreamTest, AFifoOrADeviceIsRefusedWithoutWaitingForAWriter) {
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, std::string("/dev/null")}) {
    SCOPED_TRACE(path);
    FileObject* file = new FileObject(live, opened);
    ASSERT_EQ(file->SetFilePath(path.c_str(), 1), kOk);
    // Opening a FIFO for reading waits for a writer unless told not to; a
    // writer opened here lets a blocked attempt go, so the test ends either way.
    auto attempt = std::async(std::launch::async, [&] {
      lexiprobe::DictStream* stream = nullptr;
      const Result exists = file->CheckFileExists();
      const Result got = file->GetFileStream(256, &stream);
      // A stream handed out against expectation is still released, so that the leak check does not
      // add a second failure.
      if (stream != nullptr) stream->Release();
      return std::make_pair(exists, got);
    });
    if (attempt.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << "blocked opening " << path;
      // A reader blocked in open is let go once a writer opens the FIFO. O_NONBLOCK keeps this
      // call from blocking in turn: with no reader there it fails, and writer is negative.
      const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      // The writer is closed only after the attempt has ended, so the FIFO has a writer while the
      // blocked open completes.
      attempt.wait();
      if (writer >= 0) ::close(writer);
    }
    const auto results = attempt.get();
    // The two calls report differently: the existence check treats anything but a regular file as
    // not found, while asking for the stream names the actual reason.
    EXPECT_EQ(results.first, kHostErrFileNotFound);
    EXPECT_EQ(results.second, kHostErrNotRegularFile);
    EXPECT_EQ(file->Release(), 0);
  }
}
#endif

}  // namespace
}  // namespace lexiprobe::minihost::testing
