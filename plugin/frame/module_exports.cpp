// The five exports. Windows headers declare their own DllGetClassObject and
// DllCanUnloadNow, so none is included here.
#include "plugin/host/module_exports.h"

#include "plugin/frame/class_catalogue.h"
#include "plugin/frame/frame_codes.h"
#include "plugin/frame/live_objects.h"
#include "plugin/host/plugin_identifiers.h"

#if defined(_WIN32)
#define LP_EXPORT
#else
// Keeps the entry points visible to the host's lookup by name even when the build hides symbols by
// default.
#define LP_EXPORT __attribute__((visibility("default")))
#endif

using namespace lexiprobe;

namespace {

// Carries the caller's output pointers to the visitor. `found` tells a match from a foreign class,
// for which the walk visits nothing and still returns kOk.
struct ClassFormContext {
  std::uint32_t* instanceSize;
  ClassCreateCallback* create;
  ClassDestroyCallback* destroy;
  bool found;
};

Result VisitClassForm(const Identifier*, std::uint32_t, std::uint32_t instanceSize, ClassCreateCallback create,
                      ClassDestroyCallback destroy, void* context) {
  auto* form = static_cast<ClassFormContext*>(context);
  *form->instanceSize = instanceSize;
  *form->create = create;
  *form->destroy = destroy;
  form->found = true;
  // Ends the walk; DllGetClassForm ignores the value and reads `found`.
  return 1;
}

// `factory` stays null unless an interface matches, which is how DllGetInterface sees a failed
// search.
struct InterfaceContext {
  const Identifier* wanted;
  InterfaceFactory factory;
};

Result VisitInterface(const Identifier*, std::uint32_t, const Identifier* interfaceId, std::uint32_t,
                      InterfaceFactory factory, void* context) {
  auto* search = static_cast<InterfaceContext*>(context);
  if (!IdentifiersEqual(interfaceId, search->wanted)) return 0;
  search->factory = factory;
  return 1;
}

// One pass counts (records == null), the next fills the array.
struct ClassInfoContext {
  // Raised in both passes and not reset between them: 3 after counting, 6 after filling. Only the
  // first value sizes the array.
  std::uint32_t count;
  ClassInfoRecord* cursor;
};

// The class gets a record of its own, paired with the class-factory interface, which has no entry
// in the catalogue. This record comes first because the walk visits the class before its
// interfaces.
Result CountOrFillClass(const Identifier* classId, std::uint32_t classVersion, std::uint32_t, ClassCreateCallback,
                        ClassDestroyCallback, void* context) {
  auto* info = static_cast<ClassInfoContext*>(context);
  ++info->count;
  if (info->cursor != nullptr) {
    info->cursor->classId = *classId;
    info->cursor->classVersion = classVersion;
    info->cursor->interfaceId = ClassFactoryInterfaceId;
    info->cursor->interfaceVersion = kClassFactoryInterfaceVersion;
    ++info->cursor;
  }
  return 0;
}

Result CountOrFillInterface(const Identifier* classId, std::uint32_t classVersion, const Identifier* interfaceId,
                            std::uint32_t interfaceVersion, InterfaceFactory, void* context) {
  auto* info = static_cast<ClassInfoContext*>(context);
  ++info->count;
  if (info->cursor != nullptr) {
    info->cursor->classId = *classId;
    info->cursor->classVersion = classVersion;
    info->cursor->interfaceId = *interfaceId;
    info->cursor->interfaceVersion = interfaceVersion;
    ++info->cursor;
  }
  return 0;
}

}  // namespace

extern "C" {

// Walks the catalogue twice with the same visitors. The first pass counts one class and two
// interfaces, so the block holds 3 + 1 records of 40 bytes, 160 in all. The module keeps no
// pointer to the block, which passes to the caller.
LP_EXPORT Result LP_CALL DllGetClassInfo(HostAllocator* allocator, ClassInfoRecord** records) {
  ClassInfoContext info = {0, nullptr};
  WalkCatalogue(nullptr, CountOrFillClass, CountOrFillInterface, &info);
  *records = static_cast<ClassInfoRecord*>(allocator->AllocBlock((info.count + 1) * sizeof(ClassInfoRecord)));
  if (*records == nullptr) return HostErrOutOfMemory;
  info.cursor = *records;
  // The table is constant, so this pass meets the same 3 records as the count did and leaves the
  // cursor on the fourth, kept for the terminator.
  WalkCatalogue(nullptr, CountOrFillClass, CountOrFillInterface, &info);
  // The terminator: both identifiers zero, versions as the allocator left them.
  info.cursor->classId = Identifier{};
  info.cursor->interfaceId = Identifier{};
  return kOk;
}

LP_EXPORT Result LP_CALL DllGetClassForm(const Identifier* classId, std::uint32_t* instanceSize,
                                         ClassCreateCallback* create, ClassDestroyCallback* destroy) {
  ClassFormContext form = {instanceSize, create, destroy, false};
  WalkCatalogue(classId, VisitClassForm, nullptr, &form);
  return form.found ? kOk : HostErrNoClass;
}

// Finds the factory first and calls it after the walk, so the factory's own code reaches the host
// unchanged. A foreign class and an unknown interface both give HostErrNoInterface, and neither
// writes to `object`.
LP_EXPORT Result LP_CALL DllGetInterface(OwnerObject* owner, const Identifier* classId, const Identifier* interfaceId,
                                         void** object) {
  InterfaceContext search = {interfaceId, nullptr};
  WalkCatalogue(classId, nullptr, VisitInterface, &search);
  if (search.factory == nullptr) return HostErrNoInterface;
  return search.factory(owner, object);
}

// Class objects are not offered.
LP_EXPORT Result LP_CALL DllGetClassObject(const void*, const void*, void**) { return HostErrNoClass; }

// Counts interface objects alone: class instances and the array from DllGetClassInfo do not hold
// the module.
LP_EXPORT Result LP_CALL DllCanUnloadNow() { return liveObjectCount == 0 ? kOk : HostErrInUse; }

}  // extern "C"
