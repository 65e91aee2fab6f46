/*
 * Maps a whole file read-only into memory, through a mapping object on Windows and mmap elsewhere.
 * Open leaves the address and size in the object, which has room for one mapping, so it goes once
 * per object. The destructor releases the mapping, and pointers taken from data() end with it.
 */
#include "suggest/mapped_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <limits>

#include "text/native_text.h"

namespace lexiprobe::suggest {

#ifdef _WIN32

MappedFile::~MappedFile() {
  if (data_) UnmapViewOfFile(data_);
  if (mapping_) CloseHandle(mapping_);
  if (file_) CloseHandle(file_);
}

bool MappedFile::Open(const std::string& path) {
  // Names are UTF-8: through UTF-16, not the ANSI code page.
  HANDLE file = CreateFileW(text::PathFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file, &size) || static_cast<unsigned long long>(size.QuadPart) >
                                         std::numeric_limits<std::size_t>::max()) {
    CloseHandle(file);
    return false;
  }
  // Held from here on, so that the destructor closes the handle when a step below fails.
  file_ = file;
  size_ = static_cast<std::size_t>(size.QuadPart);
  // Windows refuses to map an empty file, so data_ stays null.
  if (size_ == 0) return true;
  mapping_ = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (!mapping_) return false;
  data_ = static_cast<const unsigned char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 0));
  return data_ != nullptr;
}

#else

MappedFile::~MappedFile() {
  if (data_) munmap(const_cast<unsigned char*>(data_), size_);
}

bool MappedFile::Open(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  // Folders can be opened for reading too, but only a regular file is taken.
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<unsigned long long>(info.st_size) <= std::numeric_limits<std::size_t>::max();
  if (ok && info.st_size > 0) {
    void* at = mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ok = at != MAP_FAILED;
    if (ok) {
      // Set only on success, so the destructor never unmaps MAP_FAILED.
      data_ = static_cast<const unsigned char*>(at);
      size_ = static_cast<std::size_t>(info.st_size);
    }
  }
  close(fd);  // the mapping stays
  return ok;
}

#endif

}  // namespace lexiprobe::suggest
