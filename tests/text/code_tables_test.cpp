#include "text/code_tables.h"

#include <gtest/gtest.h>

#include <set>

#include "dictformat/char_maps.h"
#include "text/text_encoding.h"

namespace lexiprobe::text {
namespace {

// The Windows bytes whose Mac Roman entry in the plug-in's table is not the
// same character in the published sets.
const std::set<int> kOddWindowsBytes = {0x80, 0x81, 0x8A, 0x8D, 0x8E, 0x8F, 0x90, 0x96, 0x9A, 0x9D,
                                        0x9E, 0xA4, 0xA6, 0xAD, 0xAF, 0xB2, 0xB3, 0xB9, 0xBC, 0xBD,
                                        0xBE, 0xD0, 0xD7, 0xDD, 0xDE, 0xF0, 0xFD, 0xFE};

TEST(CodeTables, Cp1252RoundTripsEveryAssignedByteAndLacksTheFiveUnassigned) {
  const std::set<int> unassigned = {0x81, 0x8D, 0x8F, 0x90, 0x9D};
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t codePoint = kCp1252ToUnicode[byte];
    if (unassigned.count(byte)) {
      EXPECT_EQ(codePoint, kNoChar) << byte;
      continue;
    }
    ASSERT_NE(codePoint, kNoChar) << byte;
    EXPECT_EQ(UnicodeToCp1252(codePoint), byte) << byte;
    if (byte < 0x80 || byte >= 0xA0) {
      EXPECT_EQ(codePoint, static_cast<char32_t>(byte));
    }
  }
  EXPECT_EQ(UnicodeToCp1252(0x0141), -1);  // Ł
  EXPECT_EQ(UnicodeToCp1252(0x0100), -1);
}

TEST(CodeTables, MacRomanIsABijectionThatAgreesWithThePluginOnHundredBytes) {
  std::set<char32_t> seen(std::begin(kMacRomanToUnicode), std::end(kMacRomanToUnicode));
  EXPECT_EQ(seen.size(), 256u);
  for (int byte = 0; byte < 0x80; ++byte) EXPECT_EQ(kMacRomanToUnicode[byte], static_cast<char32_t>(byte));
  int agreeing = 0;
  for (int windows = 0x80; windows < 0x100; ++windows) {
    const unsigned char mac = WinToMacMap[windows - 0x80];
    const bool same = kMacRomanToUnicode[mac] == kCp1252ToUnicode[windows];
    EXPECT_EQ(same, !kOddWindowsBytes.count(windows)) << std::hex << windows;
    agreeing += same;
  }
  EXPECT_EQ(agreeing, 100);
}

// Every single-byte encoding, each byte it assigns: decoding gives the
// table's character, and encoding that character gives the byte back (what
// is printed for a text in that encoding); a character it lacks is '?'.
TEST(CodeTables, EachSingleByteEncodingDecodesAndEncodesEveryByteItAssigns) {
  const struct {
    Encoding encoding;
    const char32_t* table;
    char32_t lacking;
  } encodings[] = {
      {Encoding::kCp1252, kCp1252ToUnicode, 0x0141},      // Ł
      {Encoding::kMacRoman, kMacRomanToUnicode, 0x00A6},  // ¦
      {Encoding::kLatin1, kLatin1ToUnicode, 0x20AC},      // €
  };
  for (const auto& [encoding, table, lacking] : encodings) {
    for (int byte = 0; byte < 256; ++byte) {
      const std::string one(1, static_cast<char>(byte));
      std::vector<char32_t> out;
      std::size_t bad = 0;
      ASSERT_TRUE(DecodeText(one, encoding, out, bad));
      EXPECT_EQ(out.at(0), table[byte]) << EncodingName(encoding) << " " << byte;
      if (table[byte] == kNoChar) continue;
      EXPECT_EQ(EncodeText(&table[byte], &table[byte] + 1, encoding), one) << EncodingName(encoding) << " " << byte;
    }
    EXPECT_EQ(EncodeText(&lacking, &lacking + 1, encoding), "?") << EncodingName(encoding);
  }
  const std::u32string e = U"\u00E9";
  EXPECT_EQ(EncodeText(e.data(), e.data() + 1, Encoding::kLatin1), "\xE9");
  EXPECT_EQ(EncodeText(e.data(), e.data() + 1, Encoding::kMacRoman), "\x8E");
}

}  // namespace
}  // namespace lexiprobe::text
