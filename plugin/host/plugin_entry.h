#pragma once

#include "plugin/host/interface_base.h"

namespace lexiprobe {

// The host's record of the module being registered; handed on, never called.
class PluginEntry : public InterfaceBase {};

}  // namespace lexiprobe
