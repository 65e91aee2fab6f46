#pragma once

#include <cstdint>
#include <filesystem>

namespace lexiprobe::platform {

// What tells one state of a file from another: which file it is, its size
// and when it was last written. Times are nanoseconds since 1970.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t file = 0;  // inode, or the file index on Windows
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t statusChanged = 0;  // 0 where the platform keeps none

  bool SameFile(const FileStamp& other) const { return device == other.device && file == other.file; }
};

// What `path` names now, a symbolic link followed; false when it names
// nothing that can be looked at. Looking disturbs no reader or writer.
bool StampOfPath(const std::filesystem::path& path, FileStamp* stamp);

// What standard input reads from, as it is now; false when that cannot be
// learned. Compare with SameFile to tell whether it is a given file.
bool StampOfStandardInput(FileStamp* stamp);

// The file open as `descriptor` (POSIX) or `handle` (a Windows HANDLE), as
// it is now; false when that cannot be learned.
#if defined(_WIN32)
bool StampOfHandle(void* handle, FileStamp* stamp);
#else
bool StampOfDescriptor(int descriptor, FileStamp* stamp);
#endif

}  // namespace lexiprobe::platform
