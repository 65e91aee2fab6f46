/*
 * Makes both kinds of interface object through one template, which takes memory from the owner's
 * allocator, constructs in place, and then runs Construct as the step that may fail.
 */
#include "plugin/frame/object_factories.h"

#include <new>

#include "plugin/frame/frame_codes.h"
#include "plugin/frame/live_objects.h"
#include "plugin/frame/object_memory.h"
#include "plugin/frame/registration_object.h"
#include "plugin/script/script_object.h"

namespace lexiprobe {
namespace {

template <class Object>
Result CreateObject(OwnerObject* owner, void** object) {
  void* memory = AllocObjectMemory(sizeof(Object), OwnerAllocator(owner));
  if (memory == nullptr) {
    *object = nullptr;
    return HostErrOutOfMemory;
  }
  Object* created = new (memory) Object(owner);
  // Two references match what the final Release gives back: one for the initial refCount of 1, one
  // for the object's existence.
  owner->AddRef();
  owner->AddRef();
  ++liveObjectCount;
  // Must follow the references and the count, since the failure path undoes all of them through
  // Release.
  const Result code = created->Construct();
  if (code != kOk) {
    // refCount is 1: this destroys the half-built object and gives back both
    // owner references, the memory and the count.
    created->Release();
    *object = nullptr;
    return code;
  }
  *object = created;
  return kOk;
}

}  // namespace

Result LP_CALL CreateRegistrationObject(OwnerObject* owner, void** object) {
  return CreateObject<RegistrationObject>(owner, object);
}

Result LP_CALL CreateScriptObject(OwnerObject* owner, void** object) {
  return CreateObject<ScriptObject>(owner, object);
}

}  // namespace lexiprobe
