#pragma once

#include "plugin/host/owner_object.h"

namespace lexiprobe {

// The factories of the two interfaces. The new object, or null, goes into
// `object`; the result is 0, HostErrOutOfMemory or the constructor's code.
Result LP_CALL CreateRegistrationObject(OwnerObject* owner, void** object);
Result LP_CALL CreateScriptObject(OwnerObject* owner, void** object);

}  // namespace lexiprobe
