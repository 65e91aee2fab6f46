/*
 * Looks up the module's exports by name and stores them as typed function pointers. The first
 * missing one throws, so a ModuleEntryPoints that Resolve returns has no null member.
 */
#include "minihost/module_entry_points.h"

#include "minihost/dynamic_library.h"
#include "minihost/host_error.h"

namespace lexiprobe::minihost {

namespace {

// Function is deduced from the field behind out, so the field's declared type alone decides the
// cast.
template <class Function>
void Bind(const DynamicLibrary& library, const std::string& path, const char* name, Function* out) {
  void* address = library.Symbol(name);
  if (address == nullptr) throw HostError(path + ": the module does not export " + name);
  *out = reinterpret_cast<Function>(address);
}

}  // namespace

ModuleEntryPoints ModuleEntryPoints::Resolve(const DynamicLibrary& library, const std::string& path) {
  ModuleEntryPoints entry;
  Bind(library, path, "DllGetClassInfo", &entry.getClassInfo);
  Bind(library, path, "DllGetClassForm", &entry.getClassForm);
  Bind(library, path, "DllGetInterface", &entry.getInterface);
  Bind(library, path, "DllGetClassObject", &entry.getClassObject);
  Bind(library, path, "DllCanUnloadNow", &entry.canUnloadNow);
  return entry;
}

}  // namespace lexiprobe::minihost
