/*
 * Checks the mapping of Windows-encoded words to lower-case Mac bytes, done in place on a
 * zero-terminated buffer. The tests go from single bytes, held against the two tables, through
 * NormaliseByte and Yieldable, held against NormaliseWord, to whole words and the length that is
 * returned.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "dictformat/char_maps.h"
#include "dictformat/normalise.h"

namespace lexiprobe {
namespace {

// `word` is a copy of the caller's, so it can be changed in place; &word[0] is writable and ends
// in a zero byte, which NormaliseWord needs to find the end.
std::string Normalised(std::string word, std::uint8_t* length = nullptr) {
  std::uint8_t n = NormaliseWord(reinterpret_cast<unsigned char*>(&word[0]));
  if (length != nullptr) *length = n;
  return word;
}

TEST(NormaliseWord, EverySingleByteGoesThroughBothTables) {
  for (int b = 1; b < 256; ++b) {
    char word[2] = {static_cast<char>(b), 0};
    const auto byte = static_cast<unsigned char>(b);
    // Only bytes from 0x80 up go through the first table, whose entry 0 stands for 0x80; the
    // second is indexed by the byte itself. So 0xC4 becomes 0x80 and then 0x8A.
    const unsigned char mac = byte >= 0x80 ? WinToMacMap[byte - 0x80] : byte;
    EXPECT_EQ(NormaliseWord(reinterpret_cast<unsigned char*>(word)), 1);
    EXPECT_EQ(static_cast<unsigned char>(word[0]), MacLowerMap[mac]) << "byte 0x" << std::hex << b;
    EXPECT_EQ(word[1], 0);
  }
}

TEST(NormaliseByte, AgreesWithTheWordAndYieldsExactlyTheYieldableBytes) {
  std::set<unsigned char> image;
  for (int b = 1; b < 256; ++b) {
    unsigned char word[2] = {static_cast<unsigned char>(b), 0};
    NormaliseWord(word);
    EXPECT_EQ(NormaliseByte(static_cast<unsigned char>(b)), word[0]) << "byte 0x" << std::hex << b;
    image.insert(word[0]);
  }
  // The 255 inputs meet in 200 results, as É and é do. Zero is not put in, so Yieldable(0) has to
  // be false.
  EXPECT_EQ(image.size(), 200u);
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(Yieldable(static_cast<unsigned char>(b)), image.count(static_cast<unsigned char>(b)) == 1)
        << "byte 0x" << std::hex << b;
  }
  EXPECT_EQ(NormaliseByte(0), 0);
}

TEST(NormaliseWord, Cases) {
  struct Case {
    const char* input;
    const char* output;
  } cases[] = {
      {"", ""},
      {"HELLO", "hello"},
      {"a1-b_2.c!\x01\x7F", "a1-b_2.c!\x01\x7F"},
      {"\xC4", "\x8A"},  // Ä via Mac 0x80, then lowered
      {"\xC9", "\x8E"},  {"\xE9", "\x8E"},  // É and é meet
      {"\x9F", "\xD8"},  {"\xFF", "\xD8"},  // Ÿ and ÿ
      {"\x8C", "\xCF"},  {"\x9C", "\xCF"},  // Œ and œ
      {"\xC6", "\xBE"},  {"\xE6", "\xBE"},  // Æ and æ
      {"\x8A", "\xBA"},  {"\x9A", "\xF9"},  // Š and š stay apart
      {"\x8E", "\xB3"},  {"\x9E", "\xDA"},  // Ž and ž
      {"\xD0", "\xC6"},  {"\xF0", "\xB6"},  // Ð and ð
      {"\xDD", "\xB7"},  {"\xFD", "\xBD"},  // Ý and ý
      {"\xDE", "\xB8"},  {"\xFE", "\xB9"},  // Þ and þ
      {"\x80\xA4\x96\xAD", "\xDE\xDB\xF8\xD0"},  // euro, currency, en dash, soft hyphen
      {"Caf\xC9", "caf\x8E"},
  };
  for (const Case& c : cases) {
    std::uint8_t length = 0;
    EXPECT_EQ(Normalised(c.input, &length), c.output) << "input \"" << c.input << "\"";
    EXPECT_EQ(length, std::strlen(c.input));
  }
}

TEST(NormaliseWord, CountsTwoHundredFiftyFiveBytesWithoutWrapping) {
  // 255 is the most that the uint8_t length can hold.
  std::string word(255, '\xC9');
  std::uint8_t length = 0;
  EXPECT_EQ(Normalised(word, &length), std::string(255, '\x8E'));
  EXPECT_EQ(length, 255);
}

}  // namespace
}  // namespace lexiprobe
