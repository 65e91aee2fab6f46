#pragma once

#include "minihost/host_owned_object.h"
#include "minihost/live_object_counts.h"
#include "minihost/opened_files.h"
#include "plugin/host/host_callback.h"

namespace lexiprobe::minihost {

class UtilityService;
class ValueService;

// The callback a class instance offers the plug-in: the two services through
// QueryInterface and a FileObject through CreateHostObject.
class HostCallback final : public HostOwnedObject<lexiprobe::HostCallback> {
 public:
  HostCallback(ValueService& values, UtilityService& utility, LiveObjectCounts& live, OpenedFiles& opened)
      : values_(values), utility_(utility), live_(live), opened_(opened) {}

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  Result LP_CALL CreateHostObject(const Identifier* classId, const Identifier* interfaceId, void** object) override;

 private:
  ValueService& values_;
  UtilityService& utility_;
  LiveObjectCounts& live_;
  OpenedFiles& opened_;
};

}  // namespace lexiprobe::minihost
