#include "dictfile/removed_on_signal.h"

#if !defined(_WIN32)
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#endif

namespace lexiprobe::dictfile {

#if defined(_WIN32)

RemovedOnSignal::RemovedOnSignal(const std::string&, bool) {}
RemovedOnSignal::~RemovedOnSignal() = default;

#else

namespace {

// What the handler may touch: fixed storage, no allocation, no locks.
// A build holds a dictionary's whole companion set at once: the main file,
// its index, its manifest and its part files (rule parts beyond these are
// cleared as leftovers by the next run).
constexpr int kSlots = 32;
struct Slot {
  volatile sig_atomic_t used;
  bool folder;
  char path[PATH_MAX];
};
Slot gSlots[kSlots];
const int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveAndEnd(int signal) {
  // Files first, then the folders that held them.
  for (const bool folders : {false, true}) {
    for (Slot& slot : gSlots) {
      if (!slot.used || slot.folder != folders) continue;
      if (folders) {
        ::rmdir(slot.path);
      } else {
        ::unlink(slot.path);
      }
    }
  }
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Checked at every registration, not once a process: whoever set a signal
// back to its default since (a forked child, a test) would otherwise lose the
// clean-up for good.
void Install() {
  for (const int signal : kSignals) {
    struct sigaction previous;
    if (::sigaction(signal, nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN || previous.sa_handler == RemoveAndEnd) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = RemoveAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : kSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const std::string& path, bool folder) {
  if (path.size() >= PATH_MAX) return;
  Install();
  for (int i = 0; i < kSlots; ++i) {
    if (gSlots[i].used) continue;
    std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
    gSlots[i].folder = folder;
    // Marked used last: the handler never sees a half-written slot.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gSlots[i].used = 1;
    slot_ = i;
    return;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  if (slot_ >= 0) gSlots[slot_].used = 0;
}

#endif

}  // namespace lexiprobe::dictfile
