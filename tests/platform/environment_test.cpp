// The environment in UTF-8, on Windows too, where the narrow one is in the
// ANSI code page.
#include "platform/environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lexiprobe::platform {
namespace {

void Set(const char* name, const char* utf8Value) {
#if defined(_WIN32)
  ::_wputenv_s(std::filesystem::u8path(name).c_str(), std::filesystem::u8path(utf8Value).c_str());
#else
  ::setenv(name, utf8Value, 1);
#endif
}

void Unset(const char* name) {
#if defined(_WIN32)
  ::_wputenv_s(std::filesystem::u8path(name).c_str(), L"");
#else
  ::unsetenv(name);
#endif
}

TEST(EnvironmentVariable, ComesBackInUtf8AndIsNoneWhenUnset) {
  const char* name = "LEXIPROBE_PLATFORM_TEST";
  const char* value = "/d\xC3\xA9j\xC3\xA0/\xCE\xBB\xE2\x82\xAC";  // /déjà/λ€: outside any one ANSI code page
  Set(name, value);
  EXPECT_EQ(EnvironmentVariable(name), std::optional<std::string>(value));
  Unset(name);
  EXPECT_EQ(EnvironmentVariable(name), std::nullopt);
}

}  // namespace
}  // namespace lexiprobe::platform
