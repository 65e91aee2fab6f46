/*
 * Computes a 16-byte digest from bytes that may arrive in pieces. Add cuts the stream into 8-byte
 * words for Mix and keeps the remainder in pending_; Finish mixes in that remainder and the total
 * length, then scrambles both lanes into the output.
 */
#include "suggest/content_digest.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87u;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Fu;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9u;

// `bits` must lie between 1 and 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t RotateLeft(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

std::uint64_t Avalanche(std::uint64_t value) {
  value ^= value >> 33;
  value *= kPrime2;
  value ^= value >> 29;
  value *= kPrime3;
  value ^= value >> 32;
  return value;
}

std::uint64_t LittleEndian64(const unsigned char* at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | at[i];
  return value;
}

}  // namespace

void ContentDigest::Mix(std::uint64_t word) {
  lanes_[0] = RotateLeft(lanes_[0] + word * kPrime2, 31) * kPrime1;
  lanes_[1] = RotateLeft(lanes_[1] ^ (word * kPrime1), 27) * kPrime3 + kPrime2;
}

void ContentDigest::Add(const unsigned char* data, std::size_t size) {
  length_ += size;
  // Completes a word left over from an earlier call, so the digest doesn't depend on how the input
  // is split. With 3 bytes pending, an Add of 10 uses 5 to fill the word and leaves 5 pending.
  while (size > 0 && pendingSize_ > 0) {
    pending_[pendingSize_++] = *data++;
    --size;
    if (pendingSize_ == 8) {
      Mix(LittleEndian64(pending_));
      pendingSize_ = 0;
    }
  }
  for (; size >= 8; data += 8, size -= 8) Mix(LittleEndian64(data));
  for (; size > 0; --size) pending_[pendingSize_++] = *data++;
}

ContentDigest::Value ContentDigest::Finish() const {
  // Works on a copy, so more bytes can be added afterwards.
  ContentDigest last = *this;
  // The tail, padded with its own length so that "ab" and "ab\0" differ.
  unsigned char tail[8] = {};
  for (std::size_t i = 0; i < last.pendingSize_; ++i) tail[i] = last.pending_[i];
  // At most 7 bytes are pending, which leaves the top byte free for the count: "ab" gives
  // 0x0200000000006261.
  last.Mix(LittleEndian64(tail) ^ (std::uint64_t{last.pendingSize_} << 56));
  last.Mix(last.length_);
  const std::uint64_t a = Avalanche(last.lanes_[0] ^ RotateLeft(last.lanes_[1], 17));
  const std::uint64_t b = Avalanche(last.lanes_[1] + a * kPrime1);
  Value value;
  for (int i = 0; i < 8; ++i) {
    value[i] = static_cast<unsigned char>(a >> (56 - 8 * i));
    value[8 + i] = static_cast<unsigned char>(b >> (56 - 8 * i));
  }
  return value;
}

}  // namespace lexiprobe::suggest
