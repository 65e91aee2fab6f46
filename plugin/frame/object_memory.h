#pragma once

#include <cstdint>

#include "plugin/host/host_allocator.h"

namespace lexiprobe {

// Interface-object memory from the owner's allocator. On null the process's
// new-handler runs and the request is repeated; a handler that throws ends the
// request as failed. Null when no memory was had.
void* AllocObjectMemory(std::uint32_t size, HostAllocator* allocator);

void FreeObjectMemory(void* memory, HostAllocator* allocator);

}  // namespace lexiprobe
