#pragma once

#include "plugin/frame/interface_object.h"
#include "plugin/host/registration_interface.h"

namespace lexiprobe {

// Files the load-control option and the message table; keeps nothing.
class RegistrationObject : public InterfaceObject<RegistrationObject, RegistrationInterface> {
 public:
  explicit RegistrationObject(OwnerObject* ownerObject) : InterfaceObject(ownerObject) {}

  // Construction cannot fail.
  Result Construct() { return kOk; }

  Result LP_CALL Register(RegistryCache* cache, PluginEntry* plugin) override;
};

}  // namespace lexiprobe
