#pragma once

#include <cstdint>

namespace lexiprobe {

// A signed 32-bit result code; 0 is success. Host codes pass through unchanged.
using Result = std::int32_t;

// A reference count as AddRef and Release report it.
using RefCount = std::int32_t;

constexpr Result kOk = 0;

}  // namespace lexiprobe
