#pragma once

#include "plugin/host/call_record.h"
#include "plugin/host/interface_base.h"

namespace lexiprobe {

// What the host calls on a script object: one script call per Call.
class ScriptInterface : public InterfaceBase {
 public:
  // Always 0; a method's failure becomes the script's integer result.
  virtual Result LP_CALL Call(CallRecord* record) = 0;
};

}  // namespace lexiprobe
