#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace lexiprobe::suggest {

// What it costs, in hundredths of a plain edit, to get a misspelling from a
// word by the slips people make: a swapped pair, a doubled or dropped
// letter, a wrong vowel, a key next to the right one, a spelling that sounds
// the same (ph for f, c for k or s, sc for s, x for ks), a missing accent
// (e for é, ss for ß). Both are stored dictionary bytes (lower case).
class ErrorModel {
 public:
  static constexpr int kPlainEdit = 100;
  static constexpr std::size_t kMaxLength = 48;

  // The cheapest way, or `limit` + 1 when every way costs more than `limit`.
  int Cost(std::string_view typo, std::string_view word, int limit);

  // Single steps, for tests and for the rules above.
  static int Substitution(unsigned char typed, unsigned char meant);
  static bool KeyboardNeighbours(unsigned char a, unsigned char b);

 private:
  std::array<int, (kMaxLength + 1) * (kMaxLength + 1)> table_{};
};

}  // namespace lexiprobe::suggest
