#pragma once

#include "plugin/host/call_convention.h"
#include "plugin/host/identifier.h"
#include "plugin/host/result.h"

namespace lexiprobe {

// The first three operations of every table, the host's and the plug-in's.
// The object is always passed first; objects are reference counted.
class InterfaceBase {
 public:
  virtual Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) = 0;
  virtual RefCount LP_CALL AddRef() = 0;
  virtual RefCount LP_CALL Release() = 0;
};

}  // namespace lexiprobe
