#pragma once

#include <cstdint>

#include "plugin/host/class_callbacks.h"
#include "plugin/host/class_info_record.h"
#include "plugin/host/host_allocator.h"
#include "plugin/host/identifier.h"
#include "plugin/host/owner_object.h"

// The module's five entry points, exported by these plain names. A host
// resolves them by name; these types are what it casts them to.
extern "C" {
typedef lexiprobe::Result(LP_CALL* DllGetClassInfoFn)(lexiprobe::HostAllocator* allocator,
                                                      lexiprobe::ClassInfoRecord** records);
typedef lexiprobe::Result(LP_CALL* DllGetClassFormFn)(const lexiprobe::Identifier* classId, std::uint32_t* instanceSize,
                                                      lexiprobe::ClassCreateCallback* create,
                                                      lexiprobe::ClassDestroyCallback* destroy);
typedef lexiprobe::Result(LP_CALL* DllGetInterfaceFn)(lexiprobe::OwnerObject* owner,
                                                      const lexiprobe::Identifier* classId,
                                                      const lexiprobe::Identifier* interfaceId, void** object);
typedef lexiprobe::Result(LP_CALL* DllGetClassObjectFn)(const void* classId, const void* interfaceId, void** object);
typedef lexiprobe::Result(LP_CALL* DllCanUnloadNowFn)();
}
