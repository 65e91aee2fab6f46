#pragma once

#include <optional>
#include <string>

namespace lexiprobe::platform {

// An environment variable's value in UTF-8, as every string is kept; none
// when it is not set. Windows keeps the narrow environment in the ANSI code
// page, so there it is read through the wide one.
std::optional<std::string> EnvironmentVariable(const char* name);

}  // namespace lexiprobe::platform
