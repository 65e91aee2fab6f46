#include "dictfile/companion_set.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>

#include "text/input_error.h"
#include "text/native_text.h"

#ifdef _WIN32
#include <windows.h>

#include <cwctype>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

namespace {

// Held while a set is put in place: builds of one dictionary take turns.
// POSIX: a lock on the folder (every build there takes turns, for the few
// renames a commit is). Windows: a mutex named by the dictionary's path.
class CommitLock {
 public:
  explicit CommitLock(const fs::path& target) {
#ifdef _WIN32
    std::wstring name = fs::absolute(target).wstring();
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
    const std::wstring mutexName = L"Local\\lexiprobe-set-" + std::to_wstring(std::hash<std::wstring>()(name));
    mutex_ = ::CreateMutexW(nullptr, FALSE, mutexName.c_str());
    if (mutex_ != nullptr) ::WaitForSingleObject(mutex_, INFINITE);
#else
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ >= 0) {
      while (::flock(folder_, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
    // The renames are not cut short by an interruption: it comes after.
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
#endif
  }
  ~CommitLock() {
#ifdef _WIN32
    if (mutex_ != nullptr) {
      ::ReleaseMutex(mutex_);
      ::CloseHandle(mutex_);
    }
#else
    if (folder_ >= 0) ::close(folder_);  // releases the lock
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
#endif
  }
  CommitLock(const CommitLock&) = delete;
  CommitLock& operator=(const CommitLock&) = delete;

 private:
#ifdef _WIN32
  HANDLE mutex_ = nullptr;
#else
  int folder_ = -1;
  sigset_t previous_;
#endif
};

}  // namespace

CompanionSet::CompanionSet(std::string mainPath)
    : main_(std::make_unique<ReplacingFile>(mainPath)), mainPath_(std::move(mainPath)) {}

CompanionSet::~CompanionSet() = default;

ReplacingFile& CompanionSet::Add(const std::string& path) {
  companions_.push_back(std::make_unique<ReplacingFile>(path));
  companionPaths_.push_back(path);
  return *companions_.back();
}

void CompanionSet::Owns(const std::string& path) { owned_.push_back(path); }

std::vector<std::string> CompanionSet::Commit() {
  // Every write checked before anything is put in place.
  main_->Close();
  for (const auto& companion : companions_) companion->Close();
  const CommitLock lock(text::PathFromUtf8(ReplacingFile::FinalTarget(mainPath_)));
  for (const auto& companion : companions_) companion->Commit();
  // An earlier build's companions go before the new main file appears, so
  // that a checker that sees it changed finds only this build's beside it.
  std::vector<std::string> removed;
  for (const std::string& path : owned_) {
    if (std::find(companionPaths_.begin(), companionPaths_.end(), path) != companionPaths_.end()) continue;
    std::error_code ignored;
    if (fs::remove(text::PathFromUtf8(path), ignored)) removed.push_back(path);
  }
  main_->Commit();
  return removed;
}

}  // namespace lexiprobe::dictfile
