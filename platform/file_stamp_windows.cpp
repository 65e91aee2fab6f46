/*
 * Fills a FileStamp from what Windows reports about an open handle. A path and standard input are
 * each turned into a handle first, then share StampOfHandle; on failure the result is false and
 * the stamp keeps its old contents.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <io.h>
#include <cstdio>

#include "platform/file_stamp.h"

namespace lexiprobe::platform {

namespace {

// Nanoseconds since 1970 from a FILETIME (100-ns ticks since 1601).
std::int64_t Nanoseconds(const FILETIME& time) {
  constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
  const std::int64_t ticks =
      static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  // One second past 1970 is 10000000 ticks, which gives 1000000000.
  return (ticks - kTicksFrom1601To1970) * 100;
}

}  // namespace

bool StampOfHandle(void* handle, FileStamp* stamp) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!::GetFileInformationByHandle(static_cast<HANDLE>(handle), &info)) return false;
  stamp->device = info.dwVolumeSerialNumber;
  stamp->file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp->size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp->modified = Nanoseconds(info.ftLastWriteTime);
  // BY_HANDLE_FILE_INFORMATION has no status-change time, so this field never tells two stamps
  // apart here.
  stamp->statusChanged = 0;
  return true;
}

bool StampOfStandardInput(FileStamp* stamp) {
  // The handle belongs to the C runtime's stream, so it is not closed here.
  const HANDLE input = reinterpret_cast<HANDLE>(::_get_osfhandle(_fileno(stdin)));
  return input != INVALID_HANDLE_VALUE && StampOfHandle(input, stamp);
}

bool StampOfPath(const std::filesystem::path& path, FileStamp* stamp) {
  if (path.empty()) return false;
  // No access asked for: looking does not disturb a writer or a reader.
  const HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  // Kept in a variable so that the handle is closed whether or not the query succeeds.
  const bool known = StampOfHandle(handle, stamp);
  ::CloseHandle(handle);
  return known;
}

}  // namespace lexiprobe::platform
