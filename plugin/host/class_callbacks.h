#pragma once

#include "plugin/host/call_convention.h"
#include "plugin/host/result.h"

namespace lexiprobe {

// What DllGetClassForm hands the host for instances of the plug-in's class:
// the create callback returns a result code, the destroy callback nothing.
using ClassCreateCallback = Result(LP_CALL*)(void* instance);
using ClassDestroyCallback = void(LP_CALL*)(void* instance);

}  // namespace lexiprobe
