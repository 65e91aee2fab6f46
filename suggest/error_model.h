#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "suggest/keyboard_layout.h"

namespace lexiprobe::suggest {

// What it costs, in hundredths of a plain edit, to get a misspelling from a
// word by the slips people make: a swapped pair, a doubled or dropped
// letter, a wrong vowel, a key next to the right one, a spelling that sounds
// the same (ph for f, c for k or s, sc for s, x for ks), a missing accent
// (e for é, ss for ß). Both are stored dictionary bytes (lower case). Which
// keys are beside each other is the keyboard's the model is made for.
class ErrorModel {
 public:
  static constexpr int kPlainEdit = 100;
  static constexpr std::size_t kMaxLength = 48;

  explicit ErrorModel(Keyboard keyboard = Keyboard::kQwerty);

  // The cheapest way, or `limit` + 1 when every way costs more than `limit`.
  int Cost(std::string_view typo, std::string_view word, int limit);

  // Single steps, for tests and for the rules above.
  int Substitution(unsigned char typed, unsigned char meant) const;
  bool KeyboardNeighbours(unsigned char a, unsigned char b) const;

 private:
  struct Substitutions;
  static const Substitutions& SubstitutionsOn(Keyboard keyboard);

  const Substitutions* substitutions_;
  std::array<int, (kMaxLength + 1) * (kMaxLength + 1)> table_{};
};

}  // namespace lexiprobe::suggest
