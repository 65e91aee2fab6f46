#include "minihost/fault_guarded_copy.h"

#include <setjmp.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace lexiprobe::minihost {

namespace {

// The copy under way on this thread, if any. A bus error inside it jumps
// back to FaultGuardedCopy; any other goes where it went before.
thread_local sigjmp_buf* tActiveCopy = nullptr;
struct sigaction gPrevious;

void OnBusError(int signal, siginfo_t* info, void* context) {
  if (sigjmp_buf* copy = tActiveCopy) {
    tActiveCopy = nullptr;
    siglongjmp(*copy, 1);
  }
  if ((gPrevious.sa_flags & SA_SIGINFO) != 0 && gPrevious.sa_sigaction != nullptr) {
    gPrevious.sa_sigaction(signal, info, context);
  } else if ((gPrevious.sa_flags & SA_SIGINFO) == 0 && gPrevious.sa_handler != SIG_DFL &&
             gPrevious.sa_handler != SIG_IGN) {
    gPrevious.sa_handler(signal);
  } else {
    // The default action: returning re-runs the faulting access under it.
    ::signal(signal, SIG_DFL);
  }
}

void InstallOnce() {
  static std::once_flag installed;
  std::call_once(installed, [] {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnBusError;
    // SA_NODEFER: the jump out leaves the signal unblocked, so that sigsetjmp
    // need not save and restore the mask (a system call) on every copy.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &gPrevious);
  });
}

}  // namespace

bool FaultGuardedCopy(void* to, const void* from, std::size_t count) noexcept {
  InstallOnce();
  sigjmp_buf copy;
  if (sigsetjmp(copy, 0) != 0) return false;
  tActiveCopy = &copy;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, count);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  tActiveCopy = nullptr;
  return true;
}

}  // namespace lexiprobe::minihost
