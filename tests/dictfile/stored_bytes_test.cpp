/*
 * Checks how stored bytes, which are Mac Roman codes, become Unicode again and which of them a
 * dictionary can yield. The tables of char_maps.h serve as the reference for both tests.
 */
#include "dictfile/stored_bytes.h"

#include <gtest/gtest.h>

#include "dictformat/char_maps.h"
#include "text/code_tables.h"

namespace lexiprobe::dictfile {
namespace {

TEST(StoredBytes, ReadBackAsTheWindowsCharacterThePluginMappedThere) {
  for (int windows = 0x80; windows < 0x100; ++windows) {
    const unsigned char mac = WinToMacMap[windows - 0x80];
    // Windows 0xE9 is stored as 0x8E and reads back as é. 0x81 has no Windows-1252 character, so
    // its stored byte 0xDF keeps its Mac Roman meaning.
    const char32_t expected = text::kCp1252ToUnicode[windows] == text::kNoChar ? text::kMacRomanToUnicode[mac]
                                                                               : text::kCp1252ToUnicode[windows];
    EXPECT_EQ(StoredByteToUnicode(mac), expected) << std::hex << windows;
  }
  for (int byte = 0; byte < 0x80; ++byte) EXPECT_EQ(StoredByteToUnicode(byte), static_cast<char32_t>(byte));
}

TEST(StoredBytes, YieldableBytesAreTheTwoHundredLowerCaseImages) {
  const auto& yieldable = YieldableBytes();
  int count = 0;
  for (int byte = 0; byte < 256; ++byte) {
    count += yieldable[byte];
    if (yieldable[byte]) {
      // Lowering must leave a yieldable byte as it is; a capital that lowers to another byte would
      // fail here.
      EXPECT_EQ(MacLowerMap[byte], byte) << byte;
    }
  }
  EXPECT_EQ(count, 200);
  EXPECT_FALSE(yieldable[0]);
  EXPECT_FALSE(yieldable['A']);
  EXPECT_FALSE(yieldable[0x80]);  // Mac Ä
  EXPECT_TRUE(yieldable[0x8A]);   // Mac ä
  EXPECT_TRUE(yieldable[0xBD]);   // Ω, from ý, has no small form
}

}  // namespace
}  // namespace lexiprobe::dictfile
