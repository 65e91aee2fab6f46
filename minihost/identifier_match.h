#pragma once

#include <cstring>

#include "minihost/host_codes.h"
#include "plugin/host/identifier.h"
#include "plugin/host/interface_base.h"

namespace lexiprobe::minihost {

inline bool SameIdentifier(const Identifier* a, const Identifier& b) {
  return a != nullptr && std::memcmp(a, &b, sizeof b) == 0;
}

// QueryInterface for a component that answers only to its own identifier:
// itself with a new reference, or null and kHostErrNoInterface.
inline Result AnswerOwnInterface(InterfaceBase* self, const Identifier& own, const Identifier* wanted, void** object) {
  if (object == nullptr) return kHostErrInvalidArgument;
  if (!SameIdentifier(wanted, own)) {
    *object = nullptr;
    return kHostErrNoInterface;
  }
  self->AddRef();
  *object = self;
  return kOk;
}

// QueryInterface for a component that has no identifier of its own.
inline Result AnswerNoInterface(void** object) {
  if (object != nullptr) *object = nullptr;
  return kHostErrNoInterface;
}

}  // namespace lexiprobe::minihost
