/*
 * Finds the folder of the module holding this code by asking the system which loaded file contains
 * the address of LibraryFolder itself.
 */
#include "platform/library_folder.h"

#include <filesystem>

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/module_file_windows.h"
#else
#include <dlfcn.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::platform {

std::string LibraryFolder() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  // The unchanged-refcount flag takes no reference, so no FreeLibrary has to follow.
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(&LibraryFolder), &module)) {
    return std::string();
  }
  return FolderOfModuleFile(module);
#else
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  // The loader may report a relative name, which is resolved against the current directory.
  const fs::path file = fs::absolute(fs::path(info.dli_fname), error).lexically_normal();
  return error ? std::string() : file.parent_path().string();
#endif
}

}  // namespace lexiprobe::platform
