/*
 * Maps a whole regular file read-only into memory with POSIX calls and unmaps it when its owner
 * goes. Map opens the file, checks its type and size, builds the mapping in a local object and
 * moves it to the caller at the end, so a failure leaves the caller's object untouched.
 */
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "minihost/host_codes.h"
#include "minihost/mapped_file.h"

namespace lexiprobe::minihost {

namespace {

// Closes the descriptor on every path; a mapping stays valid without it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

Descriptor OpenForReading(const std::string& path) {
  int fd;
  // A signal can interrupt open; EINTR then means try again, not that the file is unreadable.
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  // Copying is deleted, so this relies on C++17 building the result in place; returning a named
  // local would not compile.
  return Descriptor(fd);
}

}  // namespace

bool MappedFile::IsReadableRegularFile(const std::string& path) {
  if (path.empty()) return false;
  const Descriptor file = OpenForReading(path);
  struct stat status;
  // The type is read from the open descriptor rather than the path, so it describes the very file
  // that was opened.
  return file.get() >= 0 && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
}

Result MappedFile::Map(const std::string& path, MappedFile* out) {
  const Descriptor file = OpenForReading(path);
  // ENOTDIR, where a leading part of the path is not a directory, counts as not found too.
  if (file.get() < 0) return errno == ENOENT || errno == ENOTDIR ? kHostErrFileNotFound : kHostErrFileAccess;
  struct stat status;
  if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) return kHostErrFileAccess;
  if (static_cast<std::uintmax_t>(status.st_size) > SIZE_MAX) return kHostErrFileAccess;

  MappedFile mapped;
  mapped.size_ = static_cast<std::size_t>(status.st_size);
  if (mapped.size_ > 0) {
    void* view = ::mmap(nullptr, mapped.size_, PROT_READ, MAP_PRIVATE, file.get(), 0);
    // mmap reports failure with MAP_FAILED, not null. At this return mapped.data_ is still null,
    // so the destructor unmaps nothing.
    if (view == MAP_FAILED) return kHostErrFileAccess;
    mapped.data_ = static_cast<const unsigned char*>(view);
  }
  *out = std::move(mapped);
  return kOk;
}

void MappedFile::unmap() noexcept {
  if (data_ != nullptr) ::munmap(const_cast<unsigned char*>(data_), size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace lexiprobe::minihost
