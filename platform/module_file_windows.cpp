/*
 * Asks Windows for a module's path, doubling the buffer until it fits, and returns the parent
 * folder.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <filesystem>

#include "platform/module_file_windows.h"

namespace lexiprobe::platform {

std::string FolderOfModuleFile(void* module) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(static_cast<HMODULE>(module), buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::string();
    // A truncated path reports the whole buffer size, so only a smaller length proves a fit: 260
    // of 260 means retry with 520.
    if (length < buffer.size()) {
      buffer.resize(length);
      break;
    }
    if (buffer.size() >= 32768) return std::string();  // longer than any Windows path
    buffer.resize(buffer.size() * 2);
  }
  return std::filesystem::path(buffer).parent_path().u8string();
}

}  // namespace lexiprobe::platform
