#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/host/word_layout.h"

namespace lexiprobe {

// The host's record of one script value. The plug-in treats it as opaque and
// hands its address to the value service, except that the error-text method
// reads the second word of its argument as an integer.
struct HostValue {
  std::uint32_t kind;     // word 1: the host's tag for the value's kind
  std::int32_t payload;   // word 2: the integer itself, or the host's handle
};

LP_ASSERT_WORD(HostValue, kind, 1)
LP_ASSERT_WORD(HostValue, payload, 2)
static_assert(sizeof(HostValue) == 8, "a host value is two 32-bit words");

}  // namespace lexiprobe
