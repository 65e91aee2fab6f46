/*
 * Maps a whole file read-only into memory with Win32 calls and releases the view when its owner
 * goes. Map goes from file handle to mapping object to view, and fills the caller's object only
 * once these have succeeded. The handles close at the end of their scope, which leaves the view as
 * the one system resource a MappedFile holds.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <utility>

#include "minihost/host_codes.h"
#include "minihost/mapped_file.h"

namespace lexiprobe::minihost {

namespace {

// Closes the handle on every path; a view stays valid without its handles.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }
  // Win32 has two failure values: CreateFileA returns INVALID_HANDLE_VALUE, CreateFileMappingA
  // returns null. Testing for both lets one class wrap either.
  bool valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

HANDLE OpenForReading(const std::string& path) {
  // Others may read, rename or delete the file while this handle is open. Write sharing is not
  // granted, so the open fails if the file is already open for writing elsewhere.
  return ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

bool MappedFile::IsReadableRegularFile(const std::string& path) {
  if (path.empty()) return false;
  // Directories are turned away by attribute; the open that follows shows whether reading is
  // allowed.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
  const Handle file(OpenForReading(path));
  return file.valid();
}

Result MappedFile::Map(const std::string& path, MappedFile* out) {
  const Handle file(OpenForReading(path));
  if (!file.valid()) {
    // Read before another call can change it. A missing folder counts as not found, like a missing
    // file.
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kHostErrFileNotFound
                                                                          : kHostErrFileAccess;
  }
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return kHostErrFileAccess;
  // Matters where size_t is narrower than 64 bits: in a 32-bit process a 5 GiB file is refused
  // instead of having its size cut to 1 GiB.
  if (static_cast<std::uint64_t>(size.QuadPart) > SIZE_MAX) return kHostErrFileAccess;

  MappedFile mapped;
  mapped.size_ = static_cast<std::size_t>(size.QuadPart);
  if (mapped.size_ > 0) {
    // The two zeros make the mapping as large as the file is now.
    const Handle mapping(::CreateFileMappingA(file.get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping.valid()) return kHostErrFileAccess;
    void* view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (view == nullptr) return kHostErrFileAccess;
    mapped.data_ = static_cast<const unsigned char*>(view);
  }
  *out = std::move(mapped);
  return kOk;
}

void MappedFile::unmap() noexcept {
  if (data_ != nullptr) ::UnmapViewOfFile(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace lexiprobe::minihost
