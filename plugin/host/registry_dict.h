#pragma once

#include <cstdint>

#include "plugin/host/interface_base.h"

namespace lexiprobe {

// One class entry of the host's registry: typed values under text keys.
class RegistryDict : public InterfaceBase {
 public:
  virtual Result LP_CALL PutValue(std::int32_t typeCode, const void* data, std::int32_t size,
                                  const char* key) = 0;
};

// Type codes of the values the plug-in files.
constexpr std::int32_t kRegistryTypeInteger = 3;
constexpr std::int32_t kRegistryTypeText = 9;

}  // namespace lexiprobe
