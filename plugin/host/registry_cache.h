#pragma once

#include "plugin/host/interface_base.h"
#include "plugin/host/plugin_entry.h"
#include "plugin/host/registry_dict.h"

namespace lexiprobe {

// The host's registry of plug-in classes.
class RegistryCache : public InterfaceBase {
 public:
  // Hands out the entry for (class, interface); the entry is never released.
  virtual Result LP_CALL AddClassEntry(PluginEntry* plugin, const Identifier* classId,
                                       const Identifier* interfaceId, RegistryDict** dict) = 0;
};

}  // namespace lexiprobe
