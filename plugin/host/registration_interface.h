#pragma once

#include "plugin/host/interface_base.h"
#include "plugin/host/plugin_entry.h"
#include "plugin/host/registry_cache.h"

namespace lexiprobe {

// What the host calls to have the plug-in file its registry entries.
class RegistrationInterface : public InterfaceBase {
 public:
  virtual Result LP_CALL Register(RegistryCache* cache, PluginEntry* plugin) = 0;
};

}  // namespace lexiprobe
