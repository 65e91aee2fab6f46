#include "suggest/keyboard_layout.h"

#include <gtest/gtest.h>

namespace lexiprobe::suggest {
namespace {

// Letters are stored bytes (lower-case Mac Roman: 0x8E é, 0x96 ñ, 0x9A ö,
// 0x9D ù, 0x9F ü).
TEST(KeyboardLayout, KeysTouchSideBySideAndOnTheRowsAboveAndBelow) {
  const struct {
    Keyboard keyboard;
    std::vector<std::pair<unsigned char, unsigned char>> touching;
    std::vector<std::pair<unsigned char, unsigned char>> apart;
  } keyboards[] = {
      // A lower row sits half a key to the right: a under q and w, z under a and s.
      {Keyboard::kQwerty,
       {{'q', 'w'}, {'a', 'q'}, {'a', 'w'}, {'z', 'a'}, {'z', 's'}, {'y', 'u'}, {0x96, 'm'}},
       {{'s', 'q'}, {'z', 'd'}, {'y', 'z'}, {'l', 0x96}, {'n', 0x96}, {'e', 0x8E}}},
      {Keyboard::kQwertz,
       {{'z', 't'}, {'z', 'h'}, {'y', 'a'}, {'y', 'x'}, {'p', 0x9F}, {'l', 0x9A}},
       {{'y', 'u'}, {'z', 'x'}, {'y', 't'}}},
      {Keyboard::kSpanish, {{0x96, 'l'}, {0x96, 'p'}, {'y', 'u'}}, {{0x96, 'n'}, {0x96, 'm'}, {'l', 'i'}}},
      // The letters of AZERTY's digits' row: é over a and z.
      {Keyboard::kAzerty,
       {{'a', 'z'}, {'q', 's'}, {'l', 'm'}, {'m', 0x9D}, {'w', 'q'}, {0x8E, 'a'}, {0x8E, 'z'}},
       {{'a', 's'}, {'q', 'x'}, {'m', 'n'}, {'y', 'z'}, {0x8E, 'e'}, {'a', 'a'}}},
  };
  for (const auto& k : keyboards) {
    const int which = static_cast<int>(k.keyboard);
    for (auto [a, b] : k.touching) {
      EXPECT_TRUE(KeysTouch(k.keyboard, a, b)) << which << ": " << a << b;
      EXPECT_TRUE(KeysTouch(k.keyboard, b, a)) << which << ": " << b << a;
    }
    for (auto [a, b] : k.apart) {
      EXPECT_FALSE(KeysTouch(k.keyboard, a, b)) << which << ": " << a << b;
      EXPECT_FALSE(KeysTouch(k.keyboard, b, a)) << which << ": " << b << a;
    }
  }
}

}  // namespace
}  // namespace lexiprobe::suggest
