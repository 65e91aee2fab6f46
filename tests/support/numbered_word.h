#pragma once

#include <cstddef>
#include <string>

namespace lexiprobe::testing {

// `pattern` with its letters from `first` on spelling `n` in base 26 (a for
// 0, the last letter lowest): distinct words of one length and first
// letters, as many as a test needs to fill a dictionary's slot.
inline std::string NumberedWord(std::string pattern, std::size_t first, int n) {
  for (std::size_t k = pattern.size(); k-- > first; n /= 26) pattern[k] = static_cast<char>('a' + n % 26);
  return pattern;
}

}  // namespace lexiprobe::testing
