#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>

#include "minihost/fault_guarded_copy.h"
#include "minihost/host_codes.h"
#include "minihost/read_only_file.h"

namespace lexiprobe::minihost {

namespace {

// A file up to this size is mapped whole, and a read is one copy. A larger
// one is read through its descriptor: the pages a session reads here and
// there (suggestions check their candidates in buckets all over a
// dictionary) would otherwise stay mapped into it, and before long the whole
// file, since the system maps the large blocks of its file cache at once.
constexpr std::uint64_t kMappedAtMost = std::uint64_t{2} << 20;

// O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
// It changes nothing for a regular file, which is all that is kept.
int OpenWithoutBlocking(const NativePath& path) {
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

bool ReadOnlyFile::IsReadableRegularFile(const NativePath& path) {
  if (path.empty()) return false;
  const int fd = OpenWithoutBlocking(path);
  if (fd < 0) return false;
  struct stat status;
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  ::close(fd);
  return regular;
}

Result ReadOnlyFile::Open(const NativePath& path, std::unique_ptr<ReadOnlyFile>* out) {
  if (path.empty()) return kHostErrFileNotFound;
  std::unique_ptr<ReadOnlyFile> file(new (std::nothrow) ReadOnlyFile);
  if (!file) return kHostErrOutOfMemory;
  file->descriptor_ = OpenWithoutBlocking(path);
  if (file->descriptor_ < 0) return errno == ENOENT || errno == ENOTDIR ? kHostErrFileNotFound : kHostErrFileAccess;
  struct stat status;
  if (::fstat(file->descriptor_, &status) != 0) return kHostErrFileAccess;
  if (!S_ISREG(status.st_mode)) return kHostErrNotRegularFile;
  if (!platform::StampOfDescriptor(file->descriptor_, &file->stampAtOpen_)) return kHostErrFileAccess;
  if (file->stampAtOpen_.size > SIZE_MAX) return kHostErrFileAccess;
  try {
    file->path_ = path;
  } catch (const std::bad_alloc&) {
    return kHostErrOutOfMemory;
  }
  // A zero-length mapping is refused: an empty file maps to no memory.
  const std::size_t size = static_cast<std::size_t>(file->size());
  if (size > 0 && size <= kMappedAtMost) {
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file->descriptor_, 0);
    if (view == MAP_FAILED) return kHostErrFileAccess;
    file->data_ = static_cast<const unsigned char*>(view);
  }
  *out = std::move(file);
  return kOk;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (data_ != nullptr) ::munmap(const_cast<unsigned char*>(data_), static_cast<std::size_t>(size()));
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool ReadOnlyFile::CurrentStamp(platform::FileStamp* stamp) const {
  return platform::StampOfDescriptor(descriptor_, stamp);
}

Result ReadOnlyFile::Read(std::uint64_t offset, void* buffer, std::uint32_t count) const {
  if (count == 0) return kOk;
  if (buffer == nullptr) return kHostErrInvalidArgument;
  // offset <= size first, so size - offset cannot wrap.
  if (offset > size() || count > size() - offset) return kHostErrReadPastEnd;
  if (data_ != nullptr) return FaultGuardedCopy(buffer, data_ + offset, count) ? kOk : kHostErrFileChanged;
  auto* to = static_cast<unsigned char*>(buffer);
  for (std::uint32_t done = 0; done < count;) {
    const ssize_t got = ::pread(descriptor_, to + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // Fewer bytes than it had: cut short.
    if (got <= 0) return kHostErrFileChanged;
    done += static_cast<std::uint32_t>(got);
  }
  return kOk;
}

}  // namespace lexiprobe::minihost
