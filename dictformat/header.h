#pragma once

#include <cstdint>

#include "dictformat/layout.h"

namespace lexiprobe {

// The three fields of the 136-byte header; bytes 0 to 127 are never examined.
struct DictHeader {
  std::uint16_t headerSize;
  std::uint16_t maxWordLength;
  std::uint32_t maxBucketSize;
};

// Reads the fields from the kHeaderSize bytes at `bytes`.
DictHeader DecodeHeader(const unsigned char* bytes);

// Writes the fields into the kHeaderSize bytes at `bytes`; the rest is left.
void EncodeHeader(unsigned char* bytes, const DictHeader& header);

// A header for a file whose largest bucket is `maxBucketSize` bytes.
constexpr DictHeader RequiredHeader(std::uint32_t maxBucketSize) {
  return DictHeader{kRequiredHeaderSize, kRequiredMaxWordLength, maxBucketSize};
}

// headerSize 136 and maxWordLength 40, compared after conversion: stored
// little-endian they do not match.
constexpr bool HasRequiredSizes(const DictHeader& header) {
  return header.headerSize == kRequiredHeaderSize && header.maxWordLength == kRequiredMaxWordLength;
}

// maxBucketSize + 32, the read buffer, fits in 32 bits.
constexpr bool ReadBufferFits(const DictHeader& header) { return header.maxBucketSize <= kMaxHeaderBucketSize; }

// What opening accepts: anything else is an incompatible dictionary.
constexpr bool HeaderAccepted(const DictHeader& header) { return HasRequiredSizes(header) && ReadBufferFits(header); }

// Bytes of the read buffer for an accepted header.
constexpr std::uint32_t ReadBufferSize(const DictHeader& header) { return header.maxBucketSize + kReadBufferSlack; }

}  // namespace lexiprobe
