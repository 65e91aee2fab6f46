#pragma once

#include <cstdint>

namespace lexiprobe::minihost {

// What tells one state of a file from another: which file it is, its size
// and when it was last written. Times are nanoseconds since 1970.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;  // inode, or the file index on Windows
  std::uint64_t size = 0;
  std::int64_t modified = 0;
  std::int64_t statusChanged = 0;  // 0 where the platform keeps none

  bool SameFile(const FileIdentity& other) const { return device == other.device && file == other.file; }
};

}  // namespace lexiprobe::minihost
