#pragma once

#include <stdexcept>
#include <string>

namespace lexiprobe::text {

// Input the program cannot go on with: the message names the file (and line)
// and is shown as it is, on one line.
class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace lexiprobe::text
