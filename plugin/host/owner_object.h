#pragma once

#include <cstddef>

#include "plugin/host/host_allocator.h"
#include "plugin/host/host_callback.h"
#include "plugin/host/interface_base.h"
#include "plugin/host/word_layout.h"

namespace lexiprobe {

// The host's instance of the plug-in's class. Interface objects hold
// references on it; its third word is the host's callback and its fourth the
// host's allocator, which is all the plug-in reads of it.
class OwnerObject : public InterfaceBase {};

// The words of an owner as the plug-in reads them. A host lays its owner out
// this way: its table first, one word of its own, then the two components.
struct OwnerObjectWords {
  const void* operations;    // word 1
  void* hostWord;            // word 2
  HostCallback* callback;    // word 3
  HostAllocator* allocator;  // word 4
};

LP_ASSERT_WORD(OwnerObjectWords, operations, 1)
LP_ASSERT_WORD(OwnerObjectWords, hostWord, 2)
LP_ASSERT_WORD(OwnerObjectWords, callback, 3)
LP_ASSERT_WORD(OwnerObjectWords, allocator, 4)
LP_ASSERT_SIZE32(OwnerObjectWords, 16);

inline HostCallback* OwnerCallback(OwnerObject* owner) {
  return reinterpret_cast<const OwnerObjectWords*>(owner)->callback;
}

inline HostAllocator* OwnerAllocator(OwnerObject* owner) {
  return reinterpret_cast<const OwnerObjectWords*>(owner)->allocator;
}

}  // namespace lexiprobe
