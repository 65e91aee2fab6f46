#pragma once

#include <string>

namespace lexiprobe::dictfile {

// A temporary file or folder removed if the program is ended by SIGINT,
// SIGTERM or SIGHUP while this object lives, so that an interrupted run
// leaves nothing behind; the signal then ends the program as it would have.
// It does not remove anything itself otherwise: its owner does. A signal
// the program was started ignoring (nohup) stays ignored. SIGKILL cannot be
// caught: ReplacingFile clears what a killed run left at the next run, and
// the session's private dictionary is gone as soon as it is open.
// Windows has no such signals; there this does nothing.
class RemovedOnSignal {
 public:
  explicit RemovedOnSignal(const std::string& path, bool folder = false);
  ~RemovedOnSignal();
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

 private:
  int slot_ = -1;
};

}  // namespace lexiprobe::dictfile
