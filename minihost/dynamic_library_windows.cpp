/*
 * Loads a plug-in module from a UTF-8 path, looks up its symbols and frees it through the Windows
 * loader. Once Unload has run the handle is null, so Symbol answers null and a second Unload, such
 * as the destructor's, does nothing. A failed load is thrown as a HostError carrying the system's
 * text for the error.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "minihost/dynamic_library.h"
#include "minihost/host_error.h"
#include "minihost/native_path.h"

namespace lexiprobe::minihost {

namespace {

std::string LastErrorText() {
  // Read first, because the calls below may overwrite the thread's last error.
  const DWORD error = ::GetLastError();
  wchar_t* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
  // text, hence the cast; that block must go back through LocalFree.
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? Utf8FromNativePath(std::wstring(text, length)) : "error " + std::to_string(error);
  if (text != nullptr) ::LocalFree(text);
  // System messages usually end in a line break, which would otherwise end up inside the HostError
  // text.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

DynamicLibrary::DynamicLibrary(const std::string& path) {
  const NativePath file = NativePathFromUtf8(path);
  if (file.empty()) throw HostError(path + ": cannot load the module: the path is not UTF-8");
  handle_ = ::LoadLibraryW(file.c_str());
  if (handle_ == nullptr) throw HostError(path + ": cannot load the module: " + LastErrorText());
}

DynamicLibrary::~DynamicLibrary() { Unload(); }

void* DynamicLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void DynamicLibrary::Unload() {
  if (handle_ != nullptr) ::FreeLibrary(static_cast<HMODULE>(handle_));
  handle_ = nullptr;
}

}  // namespace lexiprobe::minihost
