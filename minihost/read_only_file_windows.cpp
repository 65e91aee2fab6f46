#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdint>
#include <new>

#include "minihost/host_codes.h"
#include "minihost/read_only_file.h"

namespace lexiprobe::minihost {

namespace {

// Readers only share it: nobody may write to the file or cut it while a
// stream reads it. It may be deleted or renamed, and replaced by a rename.
HANDLE OpenForReading(const NativePath& path) {
  return ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool IsRegularFile(HANDLE handle) {
  if (::GetFileType(handle) != FILE_TYPE_DISK) return false;
  BY_HANDLE_FILE_INFORMATION info;
  return ::GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

bool ReadOnlyFile::IsReadableRegularFile(const NativePath& path) {
  if (path.empty()) return false;
  // A directory cannot be opened this way at all; a named pipe or device
  // opens without waiting and is told apart by its type.
  const HANDLE handle = OpenForReading(path);
  if (handle == INVALID_HANDLE_VALUE) return false;
  const bool regular = IsRegularFile(handle);
  ::CloseHandle(handle);
  return regular;
}

Result ReadOnlyFile::Open(const NativePath& path, std::unique_ptr<ReadOnlyFile>* out) {
  if (path.empty()) return kHostErrFileNotFound;
  std::unique_ptr<ReadOnlyFile> file(new (std::nothrow) ReadOnlyFile);
  if (!file) return kHostErrOutOfMemory;
  const HANDLE handle = OpenForReading(path);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kHostErrFileNotFound : kHostErrFileAccess;
  }
  file->handle_ = handle;
  if (!IsRegularFile(handle)) return kHostErrNotRegularFile;
  if (!platform::StampOfHandle(handle, &file->stampAtOpen_)) return kHostErrFileAccess;
  try {
    file->path_ = path;
  } catch (const std::bad_alloc&) {
    return kHostErrOutOfMemory;
  }
  *out = std::move(file);
  return kOk;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (handle_ != nullptr) ::CloseHandle(static_cast<HANDLE>(handle_));
}

bool ReadOnlyFile::CurrentStamp(platform::FileStamp* stamp) const { return platform::StampOfHandle(handle_, stamp); }

Result ReadOnlyFile::Read(std::uint64_t offset, void* buffer, std::uint32_t count) const {
  if (count == 0) return kOk;
  if (buffer == nullptr) return kHostErrInvalidArgument;
  // offset <= size first, so size - offset cannot wrap.
  if (offset > size() || count > size() - offset) return kHostErrReadPastEnd;
  auto* to = static_cast<unsigned char*>(buffer);
  while (count > 0) {
    OVERLAPPED at = {};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(static_cast<HANDLE>(handle_), to, count, &got, &at)) {
      return ::GetLastError() == ERROR_HANDLE_EOF ? kHostErrFileChanged : kHostErrFileAccess;
    }
    // Less than the size at opening holds: the file was cut short.
    if (got == 0) return kHostErrFileChanged;
    to += got;
    offset += got;
    count -= got;
  }
  return kOk;
}

}  // namespace lexiprobe::minihost
