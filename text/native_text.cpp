#include "text/native_text.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace lexiprobe::text {

std::filesystem::path PathFromUtf8(const std::string& utf8) { return std::filesystem::u8path(utf8); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.u8string(); }

std::string EnvironmentUtf8(const char* name) {
#if defined(_WIN32)
  const std::filesystem::path wideName = std::filesystem::u8path(name);
  const wchar_t* value = ::_wgetenv(wideName.c_str());
  return value != nullptr ? std::filesystem::path(value).u8string() : std::string();
#else
  const char* value = std::getenv(name);
  return value != nullptr ? value : std::string();
#endif
}

void BinaryStandardStreams() {
#if defined(_WIN32)
  ::_setmode(_fileno(stdin), _O_BINARY);
  ::_setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace lexiprobe::text
