#pragma once

#include <cstdint>

#include "plugin/host/interface_base.h"

namespace lexiprobe {

// A read stream over one file, positioned in bytes from its start.
class DictStream : public InterfaceBase {
 public:
  // Opening for reading is mode 0, flags 2; the position is then 0.
  virtual Result LP_CALL OpenStream(std::int32_t mode, std::int32_t flags) = 0;
  // Fills `count` bytes from the position, which advances; nonzero on failure.
  virtual Result LP_CALL ReadBytes(void* buffer, std::uint32_t count, std::int32_t flags) = 0;
  virtual Result LP_CALL SeekTo(std::uint32_t offset) = 0;
  virtual Result LP_CALL CloseStream() = 0;
};

}  // namespace lexiprobe
