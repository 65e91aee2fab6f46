#pragma once

#include <cstdint>

namespace lexiprobe {

// The text that declares the script methods to the host: six lines, each
// ended by a line feed, NUL-terminated. A method's selector is its position
// among the four method lines.
extern const char kMessageTable[];

enum Selector : std::int32_t {
  kSelectorOpenDict = 0,
  kSelectorCloseDict = 1,
  kSelectorCheckWord = 2,
  kSelectorGetErrorString = 3,
};

}  // namespace lexiprobe
