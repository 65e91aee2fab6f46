#include "minihost/owner_object.h"

#include <cstddef>
#include <new>
#include <utility>

#include "minihost/host_codes.h"
#include "minihost/identifier_match.h"

namespace lexiprobe::minihost {

void OwnerObject::CheckLayout() {
  // The class has a table, so offsetof is conditionally supported; g++ and
  // clang put the table first, which is the layout being pinned here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(OwnerObject, instanceWord_) == offsetof(OwnerObjectWords, hostWord),
                "the host word must be word 2");
  static_assert(offsetof(OwnerObject, callback_) == offsetof(OwnerObjectWords, callback),
                "the callback must be word 3");
  static_assert(offsetof(OwnerObject, allocator_) == offsetof(OwnerObjectWords, allocator),
                "the allocator must be word 4");
#pragma GCC diagnostic pop
  static_assert(sizeof(void*) == sizeof(lexiprobe::HostCallback*), "words are pointers");
}

OwnerObject::OwnerObject(const ClassForm& form, lexiprobe::HostCallback* callback,
                         lexiprobe::HostAllocator* allocator)
    : instanceWord_(nullptr), callback_(callback), allocator_(allocator), form_(form) {}

Result OwnerObject::Create(const ClassForm& form, lexiprobe::HostCallback* callback,
                           lexiprobe::HostAllocator* allocator, std::unique_ptr<OwnerObject>* out) {
  CheckLayout();
  if (out == nullptr || callback == nullptr || allocator == nullptr) return kHostErrInvalidArgument;
  out->reset();
  std::unique_ptr<OwnerObject> owner(new (std::nothrow) OwnerObject(form, callback, allocator));
  if (!owner) return kHostErrOutOfMemory;
  // Zeroed, and never empty, so the callbacks always get a real address.
  owner->instanceMemory_.reset(new (std::nothrow) unsigned char[form.instanceSize == 0 ? 1 : form.instanceSize]());
  if (!owner->instanceMemory_) return kHostErrOutOfMemory;
  owner->instanceWord_ = owner->instanceMemory_.get();
  if (form.create != nullptr) {
    const Result code = form.create(owner->instanceWord_);
    if (code != kOk) return code;
  }
  owner->created_ = true;
  *out = std::move(owner);
  return kOk;
}

OwnerObject::~OwnerObject() {
  if (created_ && form_.destroy != nullptr) form_.destroy(instanceWord_);
}

// The owner offers no interface of its own; the plug-in's interface objects
// pass every QueryInterface on to it.
Result LP_CALL OwnerObject::QueryInterface(const Identifier*, void** object) { return AnswerNoInterface(object); }

}  // namespace lexiprobe::minihost
