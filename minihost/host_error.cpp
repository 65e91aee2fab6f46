#include "minihost/host_error.h"

#include <cstdint>
#include <cstdio>

namespace lexiprobe::minihost {

HostError::HostError(const std::string& message, lexiprobe::Result code) : std::runtime_error(message), code_(code) {}

std::string DescribeCode(lexiprobe::Result code) {
  if (code >= 0) return std::to_string(code);
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(code)));
  return hex;
}

}  // namespace lexiprobe::minihost
