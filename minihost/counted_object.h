#pragma once

#include "plugin/host/call_convention.h"
#include "plugin/host/result.h"

namespace lexiprobe::minihost {

// Reference counting for components made for the plug-in on request: created
// with one reference, which the receiver owns, and deleted by the Release
// that brings the count to 0. Derived classes are final, so the static
// downcast deletes the whole object.
template <class Derived, class Interface>
class CountedObject : public Interface {
 public:
  RefCount LP_CALL AddRef() override { return ++refs_; }

  RefCount LP_CALL Release() override {
    const RefCount left = --refs_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  RefCount refCount() const { return refs_; }

 protected:
  CountedObject() = default;
  CountedObject(const CountedObject&) = delete;
  CountedObject& operator=(const CountedObject&) = delete;
  ~CountedObject() = default;

 private:
  RefCount refs_ = 1;
};

}  // namespace lexiprobe::minihost
