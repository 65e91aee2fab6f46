#include "plugin/dict/lower_bound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace lexiprobe {
namespace {

bool ByteBelow(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  });
}

// Where the in-order scan stops, written as plainly as it can be: the first
// entry that does not sort below the word.
std::uint32_t ScanStop(const std::vector<std::string>& tails, const std::string& word) {
  std::uint32_t i = 0;
  while (i < tails.size() && ByteBelow(tails[i], word)) ++i;
  return i;
}

// Sorted buckets of every tail length, with runs of equal tails, long shared
// prefixes (so that the first eight bytes tie) and bytes above 0x7F; probed
// with every entry, each entry one byte off, and words below and above all.
TEST(LowerBound, StopsWhereTheScanStopsInEverySortedBucket) {
  std::mt19937 random(20261223);
  const unsigned char alphabet[] = {0x01, 'a', 'b', 'c', 0x7F, 0x80, 0x8E, 0xFF};
  auto randomByte = [&] { return static_cast<char>(alphabet[random() % sizeof alphabet]); };
  for (std::uint32_t length = 1; length <= 39; ++length) {
    for (std::uint32_t count : {0u, 1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 31u, 64u, 100u, 255u, 1000u}) {
      const std::uint32_t shared = random() % (length + 1);
      std::string prefix;
      while (prefix.size() < shared) prefix += randomByte();
      std::vector<std::string> tails(count);
      for (std::string& t : tails) {
        t = prefix;
        while (t.size() < length) t += randomByte();
      }
      std::sort(tails.begin(), tails.end(), ByteBelow);
      // Exactly the bucket's bytes, so that reading past them shows under ASan.
      std::unique_ptr<unsigned char[]> bucket(new unsigned char[count * length + (count == 0)]);
      for (std::uint32_t i = 0; i < count; ++i) std::memcpy(bucket.get() + i * length, tails[i].data(), length);

      std::vector<std::string> words = {std::string(length, '\x00'), std::string(length, '\xFF'), prefix + std::string(length - shared, 'b')};
      for (const std::string& t : tails) {
        words.push_back(t);
        std::string off = t;
        const std::uint32_t at = random() % length;
        off[at] = static_cast<char>(off[at] + (random() % 2 ? 1 : -1));
        words.push_back(off);
      }
      for (const std::string& word : words) {
        // Held as the lookup holds it: in a buffer with room behind the tail.
        unsigned char buffer[64] = {};
        std::memcpy(buffer, word.data(), length);
        ASSERT_EQ(LowerBound(bucket.get(), count, buffer, static_cast<std::uint8_t>(length)), ScanStop(tails, word))
            << "length " << length << " count " << count;
      }
    }
  }
}

}  // namespace
}  // namespace lexiprobe
