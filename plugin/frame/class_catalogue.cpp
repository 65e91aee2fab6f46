/*
 * Holds the constant table of the module's class and interfaces, and the walk that presents it.
 * Callers pass visitors and a context pointer to WalkCatalogue, so listing records, fetching the
 * class form and finding a factory share one traversal and one class filter.
 */
#include "plugin/frame/class_catalogue.h"

#include <cstring>

#include "plugin/frame/object_factories.h"
#include "plugin/host/plugin_identifiers.h"

namespace lexiprobe {

namespace {

// The host keeps instances of this size for the class; the plug-in keeps
// nothing in them.
constexpr std::uint32_t kInstanceSize = 24;

Result LP_CALL ClassCreate(void*) { return kOk; }
void LP_CALL ClassDestroy(void*) {}

}  // namespace

// A third interface needs the array bound in ClassCatalogue raised too; the walk then takes it in
// by itself.
const ClassCatalogue kClassCatalogue = {
    {PluginClassId, kPluginClassVersion, kInstanceSize, ClassCreate, ClassDestroy},
    {
        {RegistrationInterfaceId, kPluginInterfaceVersion, CreateRegistrationObject},
        {ScriptInterfaceId, kPluginInterfaceVersion, CreateScriptObject},
    },
};

// Copies into words instead of casting the pointers, since reading an Identifier through a word
// pointer would break the aliasing rules.
int IdentifiersEqual(const Identifier* a, const Identifier* b) {
  std::uint32_t wordsA[4];
  std::uint32_t wordsB[4];
  std::memcpy(wordsA, a, sizeof wordsA);
  std::memcpy(wordsB, b, sizeof wordsB);
  return wordsA[0] == wordsB[0] && wordsA[1] == wordsB[1] && wordsA[2] == wordsB[2] && wordsA[3] == wordsB[3];
}

Result WalkCatalogue(const Identifier* classFilter, ClassVisitor classVisitor, InterfaceVisitor interfaceVisitor,
                     void* context) {
  const CatalogueClass& cls = kClassCatalogue.pluginClass;
  // A foreign class also gives kOk, so callers learn of a match from their context, not from this
  // result.
  if (classFilter != nullptr && !IdentifiersEqual(classFilter, &cls.classId)) return kOk;
  if (classVisitor != nullptr) {
    const Result stop = classVisitor(&cls.classId, cls.version, cls.instanceSize, cls.create, cls.destroy, context);
    if (stop != kOk) return stop;
  }
  if (interfaceVisitor == nullptr) return kOk;
  Result last = kOk;
  for (const CatalogueInterface& iface : kClassCatalogue.interfaces) {
    last = interfaceVisitor(&cls.classId, cls.version, &iface.interfaceId, iface.version, iface.factory, context);
    if (last != kOk) return last;
  }
  return last;
}

}  // namespace lexiprobe
