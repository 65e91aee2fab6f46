/*
 * Reads a regular file through a handle that is checked after opening, so the type and size tested
 * belong to the very file the bytes come from. Windows and POSIX each have their own destructor,
 * Open and Read; ReadAll is shared and built on these. Since Read gives 0 for an error as well as
 * for the end, ReadAll tells a complete file by counting bytes against the size Open took.
 */
#include "suggest/regular_file.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

#include <algorithm>
#include <new>

#include "text/native_text.h"

namespace lexiprobe::suggest {

#ifdef _WIN32

RegularFile::~RegularFile() {
  if (handle_) CloseHandle(handle_);
}

bool RegularFile::Open(const std::string& path) {
  // Names are UTF-8: through UTF-16, not the ANSI code page.
  HANDLE file = CreateFileW(text::PathFromUtf8(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  // Stored before the checks, so that the destructor also closes a handle refused below.
  handle_ = file;
  LARGE_INTEGER size;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !GetFileSizeEx(file, &size) ||
      size.QuadPart < 0) {
    return false;
  }
  size_ = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

std::size_t RegularFile::Read(void* to, std::size_t count) {
  if (!handle_) return 0;
  DWORD got = 0;
  // ReadFile takes a 32-bit count: uncapped, a request of exactly 4 GiB would be cast to 0 and
  // look like the end.
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
  if (!ReadFile(static_cast<HANDLE>(handle_), to, asked, &got, nullptr)) return 0;
  return got;
}

#else

RegularFile::~RegularFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

bool RegularFile::Open(const std::string& path) {
  // O_NONBLOCK: opening a FIFO would otherwise wait for a writer.
  do {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (descriptor_ < 0 && errno == EINTR);
  if (descriptor_ < 0) return false;
  struct stat status;
  if (::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0) return false;
  size_ = static_cast<std::uint64_t>(status.st_size);
  return true;
}

std::size_t RegularFile::Read(void* to, std::size_t count) {
  if (descriptor_ < 0) return 0;
  while (true) {
    const ssize_t got = ::read(descriptor_, to, std::min<std::size_t>(count, 1u << 30));
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal that came before any byte was read is no failure, so the read is tried again.
    if (errno != EINTR) return 0;
  }
}

#endif

bool RegularFile::ReadAll(const std::string& path, std::uint64_t limit, std::string& out) {
  RegularFile file;
  if (!file.Open(path) || file.size() > limit) return false;
  try {
    // The limit was checked first, so a huge file is turned down before any memory is taken for
    // it.
    out.resize(static_cast<std::size_t>(file.size()));
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::size_t done = 0;
  // One Read may give less than asked: a 2.5 GiB file needs at least three, each capped at 1 GiB.
  while (done < out.size()) {
    const std::size_t got = file.Read(&out[done], out.size() - done);
    if (got == 0) return false;  // cut short since it was opened
    done += got;
  }
  // Grown since: not the file whose size was taken.
  char probe;
  return file.Read(&probe, 1) == 0;
}

}  // namespace lexiprobe::suggest
