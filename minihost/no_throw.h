#pragma once

#include <new>

#include "minihost/host_codes.h"

namespace lexiprobe::minihost {

// Runs `body` where no exception may escape into the module: running out of
// memory becomes a host code, as does anything else thrown.
template <class Body>
Result NoThrow(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return kHostErrOutOfMemory;
  } catch (...) {
    return kHostErrInvalidArgument;
  }
}

}  // namespace lexiprobe::minihost
