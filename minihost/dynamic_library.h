#pragma once

#include <string>

namespace lexiprobe::minihost {

// A loaded module file: dlopen on POSIX, LoadLibrary on Windows.
class DynamicLibrary {
 public:
  // Throws HostError with the platform's reason when the file cannot be loaded.
  explicit DynamicLibrary(const std::string& path);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // The address of an exported name, or null.
  void* Symbol(const char* name) const;
  // Unloads now; later calls and the destructor do nothing.
  void Unload();
  // Leaves the module loaded for good, for when objects of it may live on.
  void KeepLoaded() { handle_ = nullptr; }

 private:
  void* handle_ = nullptr;
};

}  // namespace lexiprobe::minihost
