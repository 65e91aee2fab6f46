#include <dlfcn.h>

#include <string>

#include "minihost/dynamic_library.h"
#include "minihost/host_error.h"

namespace lexiprobe::minihost {

DynamicLibrary::DynamicLibrary(const std::string& path) {
  // A bare name would send dlopen searching the library path; a module is
  // always named by its file.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  handle_ = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    throw HostError(path + ": cannot load the module: " + (reason != nullptr ? reason : "unknown reason"));
  }
}

DynamicLibrary::~DynamicLibrary() { Unload(); }

void* DynamicLibrary::Symbol(const char* name) const { return handle_ != nullptr ? ::dlsym(handle_, name) : nullptr; }

void DynamicLibrary::Unload() {
  if (handle_ != nullptr) ::dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace lexiprobe::minihost
