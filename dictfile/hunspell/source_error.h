#pragma once

#include <stdexcept>
#include <string>

namespace lexiprobe::hunspell {

// An .aff or .dic that cannot be read as hunspell would read it; the message
// names the file and, where there is one, the line.
class SourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace lexiprobe::hunspell
