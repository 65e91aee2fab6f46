#pragma once

#include <cstdint>

#include "plugin/host/host_value.h"
#include "plugin/host/interface_base.h"

namespace lexiprobe {

// Reads and writes script values.
class ValueService : public InterfaceBase {
 public:
  // Releases what the value holds.
  virtual Result LP_CALL DisposeValue(HostValue* value) = 0;
  // The value as NUL-terminated text in at most `capacity` bytes.
  virtual Result LP_CALL CopyValueText(const HostValue* value, char* buffer, std::uint32_t capacity) = 0;
  virtual Result LP_CALL MakeIntegerValue(std::int32_t integer, HostValue* value) = 0;
  virtual Result LP_CALL MakeStringValue(const char* text, HostValue* value) = 0;
};

}  // namespace lexiprobe
