#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "plugin/dict/bucket_scan.h"
#include "plugin/script/script_object.h"

namespace lexiprobe {
namespace {

// The scan as plainly as it can be written: entry by entry, byte by byte.
// Returns the index it stops at (count when every entry sorts below) and
// whether that entry equals the tail.
std::pair<std::uint32_t, bool> ReferenceScan(const std::vector<unsigned char>& bucket, std::uint32_t count,
                                             const unsigned char* tail, std::uint32_t length) {
  for (std::uint32_t i = 0; i < count; ++i) {
    const unsigned char* entry = bucket.data() + i * length;
    std::uint32_t j = 0;
    while (j < length && entry[j] == tail[j]) ++j;
    if (j == length) return {i, true};
    if (entry[j] > tail[j]) return {i, false};
  }
  return {count, false};
}

// The scan as the lookup makes it: candidates, each decided by CompareEntry.
std::pair<std::uint32_t, bool> FastScan(ScanPath path, const unsigned char* bucket, std::uint32_t count,
                                        const unsigned char* tail, std::uint8_t length) {
  ScriptObject compare(nullptr);
  for (std::uint32_t i = 0;; ++i) {
    i = NextCandidateOn(path, bucket, count, i, tail, length);
    if (i == count) return {count, false};
    const std::uint16_t order = compare.CompareEntry(tail, bucket + i * length, length);
    if (order == 1) continue;
    return {i, order == 3};
  }
}

class BucketScanTest : public ::testing::TestWithParam<ScanPath> {};

TEST_P(BucketScanTest, StopsWhereTheByteByByteScanStopsOnRandomBuckets) {
  const ScanPath path = GetParam();
  if (!ScanPathAvailable(path)) GTEST_SKIP() << "this processor lacks the path";
  std::mt19937 random(20261222);
  // Few distinct bytes, so that long shared prefixes and equal entries occur;
  // the high ones check that bytes compare unsigned.
  const unsigned char alphabet[] = {0x00, 0x01, 'a', 'b', 'c', 0x7F, 0x80, 0x8E, 0xFE, 0xFF};
  auto randomByte = [&] { return alphabet[random() % sizeof alphabet]; };

  for (std::uint32_t length = 1; length <= 39; ++length) {
    for (int round = 0; round < 60; ++round) {
      const std::uint32_t count = random() % (round < 10 ? 8 : 200);
      std::vector<std::string> tails(count);
      const std::uint32_t shared = random() % (length + 1);  // a common prefix for all entries
      std::string prefix;
      for (std::uint32_t j = 0; j < shared; ++j) prefix += static_cast<char>(randomByte());
      for (std::string& t : tails) {
        t = prefix;
        while (t.size() < length) t += static_cast<char>(randomByte());
      }
      const bool sorted = round % 3 != 0;
      if (sorted) {
        std::sort(tails.begin(), tails.end(), [](const std::string& a, const std::string& b) {
          return std::memcmp(a.data(), b.data(), a.size()) < 0;
        });
      }
      // Exactly the bucket's bytes, so that a read past it shows under ASan.
      std::unique_ptr<unsigned char[]> bucket(new unsigned char[count * length + (count == 0)]);
      std::vector<unsigned char> plain;
      for (std::uint32_t i = 0; i < count; ++i) {
        std::memcpy(bucket.get() + i * length, tails[i].data(), length);
        plain.insert(plain.end(), tails[i].begin(), tails[i].end());
      }
      for (int probe = 0; probe < 12; ++probe) {
        std::string word;
        if (count > 0 && probe % 2 == 0) {
          word = tails[random() % count];
          if (probe % 4 == 0) word[random() % length] = static_cast<char>(randomByte());
        } else {
          word = prefix;
          while (word.size() < length) word += static_cast<char>(randomByte());
        }
        // Held as the lookup holds it: in a buffer with room behind the tail.
        unsigned char buffer[64] = {};
        std::memcpy(buffer, word.data(), length);
        const unsigned char* tail = buffer;
        const auto expected = ReferenceScan(plain, count, tail, length);
        const auto actual = FastScan(path, bucket.get(), count, tail, static_cast<std::uint8_t>(length));
        ASSERT_EQ(actual, expected) << "length " << length << " count " << count << (sorted ? " sorted" : " unsorted");
      }
    }
  }
}

// Every path skips exactly what the portable one skips, from every start:
// a path that passed over a candidate, or stopped early at one that the
// prefix rules out, would still end where the scan ends on most buckets.
TEST_P(BucketScanTest, NextCandidateIsThePortableOneFromEveryStart) {
  const ScanPath path = GetParam();
  if (!ScanPathAvailable(path)) GTEST_SKIP() << "this processor lacks the path";
  std::mt19937 random(20261225);
  const unsigned char alphabet[] = {0x00, 'a', 'b', 0x7F, 0x80, 0xFF};
  for (std::uint32_t length = 1; length <= 20; ++length) {
    for (int round = 0; round < 40; ++round) {
      // Counts around one and two loads of 32 bytes, where the end load begins.
      const std::uint32_t count = 1 + random() % (round < 20 ? 80 / length + 2 : 100);
      std::unique_ptr<unsigned char[]> bucket(new unsigned char[count * length]);
      for (std::uint32_t b = 0; b < count * length; ++b) bucket[b] = alphabet[random() % sizeof alphabet];
      unsigned char buffer[64] = {};
      if (round % 2 == 0) {
        std::memcpy(buffer, bucket.get() + (random() % count) * length, length);  // a tail the bucket holds
      } else {
        for (std::uint32_t j = 0; j < length; ++j) buffer[j] = alphabet[random() % sizeof alphabet];
      }
      const auto n = static_cast<std::uint8_t>(length);
      for (std::uint32_t from = 0; from <= count; ++from) {
        ASSERT_EQ(NextCandidateOn(path, bucket.get(), count, from, buffer, n),
                  NextCandidateOn(ScanPath::kPortable, bucket.get(), count, from, buffer, n))
            << "length " << length << " count " << count << " from " << from;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, BucketScanTest,
                         ::testing::Values(ScanPath::kPortable, ScanPath::kSse2, ScanPath::kAvx2),
                         [](const ::testing::TestParamInfo<ScanPath>& info) {
                           switch (info.param) {
                             case ScanPath::kPortable: return std::string("Portable");
                             case ScanPath::kSse2: return std::string("Sse2");
                             case ScanPath::kAvx2: return std::string("Avx2");
                           }
                           return std::string("Unknown");
                         });

}  // namespace
}  // namespace lexiprobe
