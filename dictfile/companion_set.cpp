#include "dictfile/companion_set.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dictfile/replacement_lock.h"
#include "text/input_error.h"
#include "text/native_text.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

namespace {

// Held while a set is put in place: SIGINT, SIGTERM and SIGHUP wait until
// the last rename, so that an interruption never leaves half a set.
class SignalsHeld {
 public:
  SignalsHeld() {
#ifndef _WIN32
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
#endif
  }
  ~SignalsHeld() {
#ifndef _WIN32
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
#endif
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

#ifndef _WIN32
 private:
  sigset_t previous_;
#endif
};

#ifdef _WIN32
// Windows replaces no file another process holds open: that is found out
// for every file of the set before any is put in place, so that a set is
// never half replaced.
void CheckNotHeldOpen(const std::string& path) {
  const std::wstring file = text::PathFromUtf8(ReplacingFile::FinalTarget(path)).wstring();
  const HANDLE handle = ::CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    ::CloseHandle(handle);
    return;
  }
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return;
  throw text::InputError(path + ": cannot replace: " + std::system_category().message(static_cast<int>(error)));
}
#endif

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
  // Builds of one dictionary take turns: the set in place is one build's.
  const ReplacementLock lock(mainPath_);
#ifdef _WIN32
  CheckNotHeldOpen(mainPath_);
  for (const std::string& path : companionPaths_) CheckNotHeldOpen(path);
  for (const std::string& path : owned_) CheckNotHeldOpen(path);
#endif
  const SignalsHeld held;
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
