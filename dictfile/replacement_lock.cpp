/*
 * Makes processes that replace the same file take turns, from construction to destruction. The
 * path is first resolved through its symbolic links, so a link and its target lead to the same
 * lock.
 */
#include "dictfile/replacement_lock.h"

#include <filesystem>

#include "dictfile/replacing_file.h"
#include "text/native_text.h"

#ifdef _WIN32
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

ReplacementLock::ReplacementLock(const std::string& path) {
  const fs::path target = text::PathFromUtf8(ReplacingFile::FinalTarget(path));
#ifdef _WIN32
  std::error_code error;
  std::wstring name = fs::absolute(target, error).wstring();
  // Paths differing only in case must give one mutex name. Two paths with equal hashes would
  // merely wait for each other.
  std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
  const std::wstring mutexName = L"Local\\lexiprobe-replace-" + std::to_wstring(std::hash<std::wstring>()(name));
  mutex_ = ::CreateMutexW(nullptr, FALSE, mutexName.c_str());
  if (mutex_ != nullptr) ::WaitForSingleObject(mutex_, INFINITE);
#else
  // A bare file name has no parent path; its folder is the current one.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ >= 0) {
    // A signal can interrupt the wait, which is then taken up again.
    while (::flock(folder_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
#endif
}

ReplacementLock::~ReplacementLock() {
#ifdef _WIN32
  if (mutex_ != nullptr) {
    ::ReleaseMutex(mutex_);
    ::CloseHandle(mutex_);
  }
#else
  if (folder_ >= 0) ::close(folder_);  // and with it the lock
#endif
}

}  // namespace lexiprobe::dictfile
