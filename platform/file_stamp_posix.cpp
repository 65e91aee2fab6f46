/*
 * Fills a FileStamp through the stat calls; a path, a descriptor and standard input all end in one
 * conversion. When the system call fails, the result is false and the caller's stamp keeps its old
 * contents.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_stamp.h"

namespace lexiprobe::platform {

namespace {

FileStamp StampOf(const struct stat& status) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(status.st_dev);
  stamp.file = static_cast<std::uint64_t>(status.st_ino);
  stamp.size = static_cast<std::uint64_t>(status.st_size);
  // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
  stamp.modified = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
  stamp.statusChanged = static_cast<std::int64_t>(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
  return stamp;
}

}  // namespace

bool StampOfPath(const std::filesystem::path& path, FileStamp* stamp) {
  struct stat status;
  // stat follows symbolic links, so the stamp is the target's.
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return false;
  *stamp = StampOf(status);
  return true;
}

bool StampOfStandardInput(FileStamp* stamp) { return StampOfDescriptor(STDIN_FILENO, stamp); }

bool StampOfDescriptor(int descriptor, FileStamp* stamp) {
  struct stat status;
  if (::fstat(descriptor, &status) != 0) return false;
  *stamp = StampOf(status);
  return true;
}

}  // namespace lexiprobe::platform
