/*
 * Checks the decoding, encoding and acceptance of the dictionary header's last eight bytes: two
 * 16-bit sizes and a 32-bit bucket size, high byte first. HeaderBytes builds the raw header that
 * the decoding tests read, while the encoding test writes one and decodes it again. The table test
 * takes the rule on the sizes and the rule on the buffer apart, and then both together.
 */
#include "dictformat/header.h"

#include <gtest/gtest.h>

#include <vector>

namespace lexiprobe {
namespace {

std::vector<unsigned char> HeaderBytes(std::vector<unsigned char> fields) {
  std::vector<unsigned char> bytes(kHeaderSize, 0xEE);  // bytes 0 to 127 never matter
  // At most kHeaderSize - 128 = 8 field bytes fit here; more would be written past the end of the
  // vector.
  std::copy(fields.begin(), fields.end(), bytes.begin() + 128);
  return bytes;
}

TEST(Header, DecodesTheBigEndianFields) {
  const DictHeader h = DecodeHeader(HeaderBytes({0x00, 0x88, 0x00, 0x28, 0x01, 0x02, 0x03, 0x04}).data());
  EXPECT_EQ(h.headerSize, 136);
  EXPECT_EQ(h.maxWordLength, 40);
  EXPECT_EQ(h.maxBucketSize, 0x01020304u);
}

TEST(Header, EncodesWhatItDecodesAndLeavesTheFreeBytes) {
  std::vector<unsigned char> bytes(kHeaderSize, 0xEE);
  EncodeHeader(bytes.data(), RequiredHeader(2));
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 128, bytes.end()),
            (std::vector<unsigned char>{0x00, 0x88, 0x00, 0x28, 0x00, 0x00, 0x00, 0x02}));
  EXPECT_EQ(bytes[127], 0xEE);
  const DictHeader h = DecodeHeader(bytes.data());
  EXPECT_TRUE(HeaderAccepted(h));
  // The read buffer is 32 bytes larger than the bucket size: 2 + 32 = 34.
  EXPECT_EQ(ReadBufferSize(h), 34u);
}

TEST(Header, AcceptsOnly136And40WithABufferThatFitsIn32Bits) {
  struct Case {
    const char* what;
    std::vector<unsigned char> fields;
    bool sizes, fits;
  } cases[] = {
      {"required", {0x00, 0x88, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00}, true, true},
      {"little-endian sizes", {0x88, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00}, false, true},
      {"header size 137", {0x00, 0x89, 0x00, 0x28, 0x00, 0x00, 0x00, 0x00}, false, true},
      {"max word length 41", {0x00, 0x88, 0x00, 0x29, 0x00, 0x00, 0x00, 0x00}, false, true},
      {"largest bucket size that fits", {0x00, 0x88, 0x00, 0x28, 0xFF, 0xFF, 0xFF, 0xDF}, true, true},
      {"one more", {0x00, 0x88, 0x00, 0x28, 0xFF, 0xFF, 0xFF, 0xE0}, true, false},
      {"all ones", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false, false},
  };
  for (const Case& c : cases) {
    const DictHeader h = DecodeHeader(HeaderBytes(c.fields).data());
    EXPECT_EQ(HasRequiredSizes(h), c.sizes) << c.what;
    EXPECT_EQ(ReadBufferFits(h), c.fits) << c.what;
    EXPECT_EQ(HeaderAccepted(h), c.sizes && c.fits) << c.what;
  }
  // 4294967263 + 32 = 4294967295, the largest 32-bit value; one more would come to 2^32.
  EXPECT_EQ(ReadBufferSize(RequiredHeader(kMaxHeaderBucketSize)), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace lexiprobe
