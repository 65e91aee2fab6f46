#pragma once

#include <cstdint>

#include "plugin/host/interface_base.h"

namespace lexiprobe {

// The host's memory. Every block that outlives a call comes from here.
class HostAllocator : public InterfaceBase {
 public:
  // Null when no memory is to be had.
  virtual void* LP_CALL AllocBlock(std::uint32_t size) = 0;
  virtual void LP_CALL FreeBlock(void* block) = 0;
};

}  // namespace lexiprobe
