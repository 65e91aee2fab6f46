#pragma once

#include <cstdint>
#include <memory>

#include "minihost/native_path.h"
#include "platform/file_stamp.h"
#include "plugin/host/result.h"

namespace lexiprobe::minihost {

// A regular file open for reading, for as long as a stream reads it. On
// POSIX a file of up to 2 MiB is mapped and a read is one copy, guarded
// against the file being cut short under the mapping, and a larger one is
// read with positioned reads, so that what a session has read of it stays in
// the system's file cache rather than in the session; on Windows a read is a
// positioned read of the handle, which refuses writers for as long as it is
// open.
class ReadOnlyFile {
 public:
  // 0 and the file in `out`; kHostErrFileNotFound, kHostErrNotRegularFile (a
  // FIFO, device or directory, refused without waiting for a writer) or
  // kHostErrFileAccess.
  static Result Open(const NativePath& path, std::unique_ptr<ReadOnlyFile>* out);
  // True when `path` names a regular file this process may read; never
  // blocks on a FIFO.
  static bool IsReadableRegularFile(const NativePath& path);

  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  const NativePath& path() const { return path_; }
  // The size when it was opened: reads stay within it.
  std::uint64_t size() const { return stampAtOpen_.size; }
  const platform::FileStamp& stampAtOpen() const { return stampAtOpen_; }
  // The file held open as it is now; false when that cannot be learned.
  bool CurrentStamp(platform::FileStamp* stamp) const;

  // All `count` bytes at `offset`, or nothing useful and a code:
  // kHostErrReadPastEnd beyond the size at opening, kHostErrFileChanged when
  // the file no longer holds those bytes (it was cut short).
  Result Read(std::uint64_t offset, void* buffer, std::uint32_t count) const;

 private:
  ReadOnlyFile() = default;

  NativePath path_;
  platform::FileStamp stampAtOpen_;
#if defined(_WIN32)
  void* handle_ = nullptr;
#else
  int descriptor_ = -1;
  const unsigned char* data_ = nullptr;
#endif
};

}  // namespace lexiprobe::minihost
