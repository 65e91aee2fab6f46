#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexiprobe::bench {

// What the lookup does to memory for a token stream, worked out from the
// dictionary file with a model of the one-bucket cache: a bucket is read when
// its offset is not the cached one or it is larger than what the cache holds.
// The scan figures are those of an in-order scan of the bucket; the lookup
// itself halves a bucket in order and scans only the others.
struct BucketStats {
  std::uint64_t tokens = 0;
  std::uint64_t lookups = 0;       // words of 2 to 40 bytes
  std::uint64_t reads = 0;         // bucket reads (cache misses)
  std::uint64_t bytesCopied = 0;   // bucket bytes read into the buffer
  std::uint64_t entriesScanned = 0;   // entries an in-order scan passes
  std::uint64_t entriesCompared = 0;  // entries the lookup compares, halving where it can
  std::uint64_t bytesScanned = 0;  // entries scanned times the tail length
  std::uint64_t bytesCompared = 0; // bytes the comparisons really looked at
  std::uint64_t found = 0;
  std::uint64_t dictWords = 0;
  std::uint32_t maxBucketSize = 0;
  std::uint64_t fileBytes = 0;
};

BucketStats ModelLookups(const std::string& dictPath, const std::vector<std::string>& cp1252Tokens);

}  // namespace lexiprobe::bench
