#pragma once

#include <stdexcept>
#include <string>

#include "plugin/host/result.h"

namespace lexiprobe::minihost {

// A failure on the host side, with the code the module or a component gave
// where there was one (0 otherwise).
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& message, lexiprobe::Result code = 0);
  lexiprobe::Result code() const { return code_; }

 private:
  lexiprobe::Result code_;
};

// "9008", or "0x80040004" for the host-style codes with the high bit set.
std::string DescribeCode(lexiprobe::Result code);

// What one of minihost's own codes (host_codes.h) means, in words, with the
// code: the plug-in passes them on and calls them all "Unknown error".
// Empty for any other code.
std::string HostCodeMeaning(lexiprobe::Result code);

}  // namespace lexiprobe::minihost
