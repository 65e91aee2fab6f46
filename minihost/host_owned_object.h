#pragma once

#include "plugin/host/result.h"
#include "plugin/host/call_convention.h"

namespace lexiprobe::minihost {

// Reference counting for components that the host owns and outlive every
// reference the plug-in takes. The count starts at 1, the host's own, and
// Release never destroys: a count back at 1 means every reference handed
// out came back.
template <class Interface>
class HostOwnedObject : public Interface {
 public:
  RefCount LP_CALL AddRef() override { return ++refs_; }
  RefCount LP_CALL Release() override { return --refs_; }

  RefCount refCount() const { return refs_; }

 protected:
  HostOwnedObject() = default;
  HostOwnedObject(const HostOwnedObject&) = delete;
  HostOwnedObject& operator=(const HostOwnedObject&) = delete;
  ~HostOwnedObject() = default;

 private:
  RefCount refs_ = 1;
};

}  // namespace lexiprobe::minihost
