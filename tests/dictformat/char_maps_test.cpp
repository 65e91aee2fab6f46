/*
 * Checks the two byte tables of the dictionary format against values written out by hand: the one
 * that lowers Mac Roman letters and the one that turns the upper half of Windows-1252 into Mac
 * Roman. Each is checked over its whole range by a general rule, and chosen pairs are compared one
 * by one.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "dictformat/char_maps.h"

namespace lexiprobe {
namespace {

// The 55 capitals that lowering changes, written out independently of the table.
const std::map<unsigned char, unsigned char>& LoweredCapitals() {
  static const std::map<unsigned char, unsigned char> pairs = [] {
    std::map<unsigned char, unsigned char> m;
    // In ASCII a small letter lies 32 above its capital: 65 becomes 97. These 26 pairs and the 29
    // below make the 55.
    for (int c = 'A'; c <= 'Z'; ++c) m[static_cast<unsigned char>(c)] = static_cast<unsigned char>(c + 32);
    const unsigned char upper[][2] = {
        {0x80, 0x8A}, {0x81, 0x8C}, {0x82, 0x8D}, {0x83, 0x8E}, {0x84, 0x96}, {0x85, 0x9A}, {0x86, 0x9F},
        {0xAE, 0xBE}, {0xAF, 0xBF}, {0xCB, 0x88}, {0xCC, 0x8B}, {0xCD, 0x9B}, {0xCE, 0xCF}, {0xD9, 0xD8},
        {0xE5, 0x89}, {0xE6, 0x90}, {0xE7, 0x87}, {0xE8, 0x91}, {0xE9, 0x8F}, {0xEA, 0x92}, {0xEB, 0x94},
        {0xEC, 0x95}, {0xED, 0x93}, {0xEE, 0x97}, {0xEF, 0x99}, {0xF1, 0x98}, {0xF2, 0x9C}, {0xF3, 0x9E},
        {0xF4, 0x9D}};
    for (const auto& p : upper) m[p[0]] = p[1];
    return m;
  }();
  return pairs;
}

TEST(MacLowerMap, LowersExactlyTheFiftyFiveCapitalsAndKeepsEveryOtherByte) {
  // A capital listed twice would overwrite its first pair and leave fewer than 55, so the list is
  // checked before it is used.
  ASSERT_EQ(LoweredCapitals().size(), 55u);
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    auto lowered = LoweredCapitals().find(byte);
    const unsigned char expected = lowered == LoweredCapitals().end() ? byte : lowered->second;
    EXPECT_EQ(MacLowerMap[byte], expected) << "byte 0x" << std::hex << b;
    if (b != 0) {
      EXPECT_NE(MacLowerMap[byte], 0) << "byte 0x" << std::hex << b;
    }
  }
  EXPECT_EQ(MacLowerMap[0xBD], 0xBD) << "capital omega has no small letter in Mac Roman";
}

// 128 inputs giving 128 different values, none below 0x80, must fill the upper half exactly once.
// The set drops repeats, so its size shows any collision.
TEST(WinToMacMap, IsAPermutationOfTheUpperHalf) {
  std::set<unsigned char> seen;
  for (int i = 0; i < 128; ++i) {
    EXPECT_GE(WinToMacMap[i], 0x80) << "input 0x" << std::hex << (i + 0x80);
    seen.insert(WinToMacMap[i]);
  }
  EXPECT_EQ(seen.size(), 128u);
}

TEST(WinToMacMap, MapsTheBytesWithoutACommonCharacterToTheLeftoverMacBytes) {
  const unsigned char leftovers[][2] = {
      {0x80, 0xDE}, {0x81, 0xDF}, {0x8A, 0xBA}, {0x8D, 0xAD}, {0x8E, 0xB3}, {0x8F, 0xB2}, {0x90, 0xB0},
      {0x96, 0xF8}, {0x9A, 0xF9}, {0x9D, 0xF0}, {0x9E, 0xDA}, {0xA4, 0xDB}, {0xA6, 0xF5}, {0xAD, 0xD0},
      {0xAF, 0xC3}, {0xB2, 0xFA}, {0xB3, 0xFE}, {0xB9, 0xFF}, {0xBC, 0xC5}, {0xBD, 0xFD}, {0xBE, 0xFB},
      {0xD0, 0xC6}, {0xD7, 0xD7}, {0xDD, 0xB7}, {0xDE, 0xB8}, {0xF0, 0xB6}, {0xFD, 0xBD}, {0xFE, 0xB9}};
  // The table starts at byte 0x80, hence the subtraction: 0x8A is read at index 10. These are 28
  // of the 128 entries, which leaves the hundred mentioned below.
  for (const auto& p : leftovers) EXPECT_EQ(WinToMacMap[p[0] - 0x80], p[1]) << "input 0x" << std::hex << int(p[0]);
  // A few of the hundred that keep their character.
  EXPECT_EQ(WinToMacMap[0xE9 - 0x80], 0x8E);  // é
  EXPECT_EQ(WinToMacMap[0xC4 - 0x80], 0x80);  // Ä
  EXPECT_EQ(WinToMacMap[0x92 - 0x80], 0xD5);  // right single quotation mark
}

}  // namespace
}  // namespace lexiprobe
