#include "suggest/content_digest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lexiprobe::suggest {
namespace {

ContentDigest::Value DigestOf(const std::string& bytes, const std::vector<std::size_t>& pieces) {
  ContentDigest digest;
  std::size_t at = 0;
  for (std::size_t piece : pieces) {
    digest.Add(reinterpret_cast<const unsigned char*>(bytes.data()) + at, piece);
    at += piece;
  }
  digest.Add(reinterpret_cast<const unsigned char*>(bytes.data()) + at, bytes.size() - at);
  return digest.Finish();
}

// The digest is of the bytes alone: added in any pieces (each held in a
// larger buffer, whose bytes past the piece are no part of it), the same.
TEST(ContentDigest, TheSameBytesInAnyPiecesGiveTheSameDigest) {
  std::string bytes;
  for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i * 37 + 11);
  const ContentDigest::Value whole = DigestOf(bytes, {});
  const std::vector<std::vector<std::size_t>> cuts = {
      {1}, {3, 5}, {7, 1}, {8}, {9, 9, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {5, 16, 3}, {99}, {0, 13, 0}};
  for (const auto& cut : cuts) EXPECT_EQ(DigestOf(bytes, cut), whole) << cut.size() << " pieces from " << cut[0];
}

TEST(ContentDigest, ADifferentByteOrLengthGivesAnotherDigest) {
  const std::string bytes(40, 'a');
  const ContentDigest::Value digest = DigestOf(bytes, {});
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    std::string other = bytes;
    other[at] = 'b';
    EXPECT_NE(DigestOf(other, {}), digest) << at;
  }
  EXPECT_NE(DigestOf(bytes + '\0', {}), digest);
  EXPECT_NE(DigestOf(bytes.substr(1), {}), digest);
}

}  // namespace
}  // namespace lexiprobe::suggest
