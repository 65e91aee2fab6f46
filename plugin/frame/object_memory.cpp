#include "plugin/frame/object_memory.h"

#include <new>

namespace lexiprobe {

void* AllocObjectMemory(std::uint32_t size, HostAllocator* allocator) {
  for (;;) {
    if (void* block = allocator->AllocBlock(size)) return block;
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
#if defined(__cpp_exceptions)
    // The handler may free memory, throw, or end the process; nothing it
    // throws may reach the host.
    try {
      handler();
    } catch (...) {
      return nullptr;
    }
#else
    handler();  // built without exceptions (the Windows module), nothing can throw
#endif
  }
}

void FreeObjectMemory(void* memory, HostAllocator* allocator) { allocator->FreeBlock(memory); }

}  // namespace lexiprobe
