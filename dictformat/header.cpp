/*
 * Moves the three header fields between file bytes and DictHeader without judging them;
 * HeaderAccepted is a separate test.
 */
#include "dictformat/header.h"

#include "dictformat/big_endian.h"

namespace lexiprobe {

DictHeader DecodeHeader(const unsigned char* bytes) {
  return DictHeader{ReadBigEndian16(bytes + kHeaderSizeFieldOffset), ReadBigEndian16(bytes + kMaxWordLengthFieldOffset),
                    ReadBigEndian32(bytes + kMaxBucketSizeFieldOffset)};
}

void EncodeHeader(unsigned char* bytes, const DictHeader& header) {
  // Widths 2, 2 and 4 from offset 128 end exactly at 136.
  WriteBigEndian(bytes + kHeaderSizeFieldOffset, header.headerSize, 2);
  WriteBigEndian(bytes + kMaxWordLengthFieldOffset, header.maxWordLength, 2);
  WriteBigEndian(bytes + kMaxBucketSizeFieldOffset, header.maxBucketSize, 4);
}

}  // namespace lexiprobe
