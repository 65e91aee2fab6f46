#pragma once

#include "plugin/host/interface_base.h"

namespace lexiprobe {

// The host's callback: services through QueryInterface, host objects here.
class HostCallback : public InterfaceBase {
 public:
  virtual Result LP_CALL CreateHostObject(const Identifier* classId, const Identifier* interfaceId,
                                          void** object) = 0;
};

}  // namespace lexiprobe
