/*
 * Looks up one environment variable and returns an owned copy of its value; on Windows
 * filesystem::path converts the name to wide characters and the value back to UTF-8.
 */
#include "platform/environment.h"

#include <cstdlib>
#include <filesystem>

namespace lexiprobe::platform {

std::optional<std::string> EnvironmentVariable(const char* name) {
#if defined(_WIN32)
  const std::filesystem::path wideName = std::filesystem::u8path(name);
  const wchar_t* value = ::_wgetenv(wideName.c_str());
  if (value == nullptr) return std::nullopt;
  return std::filesystem::path(value).u8string();
#else
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
#endif
}

}  // namespace lexiprobe::platform
