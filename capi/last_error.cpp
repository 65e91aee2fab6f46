/*
 * Keeps the latest failure's message for each thread: Fail stores a copy and points tShown at it,
 * and LastError hands that pointer out until the next Fail replaces it.
 */
#include "capi/last_error.h"

#include "capi/lexiprobe.h"

namespace lexiprobe::capi {

namespace {

thread_local std::string tLastError;
// When even the message cannot be kept.
constexpr char kNoMemory[] = "out of memory";
thread_local const char* tShown = "";

}  // namespace

const char* LastError() { return tShown; }

int Fail(int status, const std::string& message) noexcept {
  try {
    tLastError = message;
    tShown = tLastError.c_str();
  } catch (...) {
    // Static text needs no allocation.
    tShown = kNoMemory;
    return LEXIPROBE_ERROR_NO_MEMORY;
  }
  return status;
}

}  // namespace lexiprobe::capi
