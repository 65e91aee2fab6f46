#pragma once

#include <string>

namespace lexiprobe::capi {

// The message of the last call that failed on this thread, which
// lexiprobe_last_error gives back.
const char* LastError();
// Keeps `message` as this thread's last error and returns `status`.
int Fail(int status, const std::string& message) noexcept;

}  // namespace lexiprobe::capi
