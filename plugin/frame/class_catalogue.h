#pragma once

#include <cstdint>

#include "plugin/host/call_convention.h"
#include "plugin/host/class_callbacks.h"
#include "plugin/host/identifier.h"
#include "plugin/host/owner_object.h"

namespace lexiprobe {

using InterfaceFactory = Result(LP_CALL*)(OwnerObject* owner, void** object);

// Visitors return 0 to go on, nonzero to stop the walk with that value.
using ClassVisitor = Result (*)(const Identifier* classId, std::uint32_t classVersion, std::uint32_t instanceSize,
                                ClassCreateCallback create, ClassDestroyCallback destroy, void* context);
using InterfaceVisitor = Result (*)(const Identifier* classId, std::uint32_t classVersion,
                                    const Identifier* interfaceId, std::uint32_t interfaceVersion,
                                    InterfaceFactory factory, void* context);

struct CatalogueClass {
  Identifier classId;
  std::uint32_t version;
  std::uint32_t instanceSize;
  ClassCreateCallback create;
  ClassDestroyCallback destroy;
};

struct CatalogueInterface {
  Identifier interfaceId;
  std::uint32_t version;
  InterfaceFactory factory;
};

// The module's one class and its two interfaces, visited in this order.
struct ClassCatalogue {
  CatalogueClass pluginClass;
  CatalogueInterface interfaces[2];
};

extern const ClassCatalogue kClassCatalogue;

// 1 when all four 32-bit words match, else 0.
int IdentifiersEqual(const Identifier* a, const Identifier* b);

// Visits the class, then its interfaces, unless `classFilter` names another
// class. Either visitor may be null.
Result WalkCatalogue(const Identifier* classFilter, ClassVisitor classVisitor, InterfaceVisitor interfaceVisitor,
                     void* context);

}  // namespace lexiprobe
