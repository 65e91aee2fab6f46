#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lexiprobe::suggest {

// A 128-bit digest of a byte sequence, the same on every platform: two
// 64-bit lanes of multiply-rotate mixing over 8-byte little-endian words,
// each with the length folded in at the end. Not a cryptographic hash: it
// tells a file from the one an index was made from, or a damaged index
// from the one written, where size and layout may well agree.
class ContentDigest {
 public:
  using Value = std::array<unsigned char, 16>;

  void Add(const unsigned char* data, std::size_t size);
  void Add(std::string_view bytes) { Add(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()); }
  Value Finish() const;

  static Value Of(std::string_view bytes) {
    ContentDigest digest;
    digest.Add(bytes);
    return digest.Finish();
  }

 private:
  void Mix(std::uint64_t word);

  std::uint64_t lanes_[2] = {0x243F6A8885A308D3u, 0x13198A2E03707344u};
  std::uint64_t length_ = 0;
  unsigned char pending_[8] = {};
  std::size_t pendingSize_ = 0;
};

}  // namespace lexiprobe::suggest
