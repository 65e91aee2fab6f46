#pragma once

#include <string>

#include "plugin/host/module_exports.h"

namespace lexiprobe::minihost {

class DynamicLibrary;

// The five exports of a loaded module, resolved by name.
struct ModuleEntryPoints {
  DllGetClassInfoFn getClassInfo = nullptr;
  DllGetClassFormFn getClassForm = nullptr;
  DllGetInterfaceFn getInterface = nullptr;
  DllGetClassObjectFn getClassObject = nullptr;
  DllCanUnloadNowFn canUnloadNow = nullptr;

  // Throws HostError naming the first export that is missing.
  static ModuleEntryPoints Resolve(const DynamicLibrary& library, const std::string& path);
};

}  // namespace lexiprobe::minihost
