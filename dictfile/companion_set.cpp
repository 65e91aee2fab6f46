#include "dictfile/companion_set.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "dictfile/replacement_lock.h"
#include "text/input_error.h"
#include "text/native_text.h"

#ifndef _WIN32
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
  const SignalsHeld held;
#ifdef _WIN32
  // Windows replaces no file another process holds open, and a session
  // holds its dictionary: the main file goes first, so that when it cannot
  // be replaced nothing of the earlier set has changed.
  main_->Commit();
#endif
  for (const auto& companion : companions_) companion->Commit();
  // An earlier build's companions go before the new main file appears, so
  // that a checker that sees it changed finds only this build's beside it.
  std::vector<std::string> removed;
  for (const std::string& path : owned_) {
    if (std::find(companionPaths_.begin(), companionPaths_.end(), path) != companionPaths_.end()) continue;
    std::error_code ignored;
    if (fs::remove(text::PathFromUtf8(path), ignored)) removed.push_back(path);
  }
#ifndef _WIN32
  main_->Commit();
#endif
  return removed;
}

}  // namespace lexiprobe::dictfile
