#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictfile/dictionary_file.h"

namespace lexiprobe::dictfile {

// One rule of the file format that a dictionary breaks.
struct Finding {
  std::optional<std::uint32_t> slot;  // empty for header and file-size findings
  std::string what;

  std::string Text() const;  // "slot 3978 (first byte 0x61 'a', length 2): ..."
};

struct VerifyReport {
  std::vector<Finding> findings;
  std::uint64_t words = 0;              // in reachable slots
  std::uint32_t unreachableWords = 0;   // in slots no lookup reads: never found
  std::uint32_t largestBucket = 0;      // bytes, of the reachable slots
  // maxBucketSize is larger than the largest bucket: every open reserves
  // more than it needs (a finding when beyond any bucket the format allows).
  bool bufferLargerThanNeeded = false;
};

// What every open of the file reserves for its read buffer: maxBucketSize + 32.
std::uint64_t ReadBufferReserved(std::uint32_t maxBucketSize);
// "4294967295 bytes (4.0 GiB)"
std::string DescribeBytes(std::uint64_t bytes);

// Checks every rule a lookup relies on: the two header values and the
// read-buffer size, a file long enough for header and index, and for each
// reachable slot its bucket (inside the file, not at offset 0, not past the
// read buffer, sharing an offset only with buckets of the same size, tails in
// order, only bytes normalisation can yield), and a maxBucketSize no bucket
// of the format could need.
VerifyReport VerifyDictionary(DictionaryFile& file);

}  // namespace lexiprobe::dictfile
