#pragma once

#include <cstdint>

#include "plugin/frame/live_objects.h"
#include "plugin/frame/object_memory.h"
#include "plugin/host/owner_object.h"

namespace lexiprobe {

// The reference counting shared by both interface objects. An object holds
// refCount + 1 references on its owner: one per counted reference and one for
// its existence, given back by the final Release. QueryInterface is always
// answered by the owner.
template <class Derived, class Interface>
class InterfaceObject : public Interface {
 public:
  explicit InterfaceObject(OwnerObject* ownerObject) : owner(ownerObject), refCount(1) {}

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override {
    return owner->QueryInterface(interfaceId, object);
  }

  RefCount LP_CALL AddRef() override {
    owner->AddRef();
    return ++refCount;
  }

  RefCount LP_CALL Release() override {
    const RefCount left = --refCount;
    OwnerObject* const keptOwner = owner;
    if (left == 0) {
      Derived* const self = static_cast<Derived*>(this);
      self->Derived::~Derived();  // qualified: Derived is the complete type
      FreeObjectMemory(self, OwnerAllocator(keptOwner));
      --liveObjectCount;
      keptOwner->Release();
    }
    keptOwner->Release();
    return left;
  }

  OwnerObject* const owner;
  std::int32_t refCount;
};

}  // namespace lexiprobe
