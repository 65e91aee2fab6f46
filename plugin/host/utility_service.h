#pragma once

#include "plugin/host/interface_base.h"

namespace lexiprobe {

// A host service that each script object holds for its whole life and never
// calls beyond the three base operations.
class UtilityService : public InterfaceBase {};

}  // namespace lexiprobe
