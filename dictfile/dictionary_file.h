#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "dictformat/index_entry.h"
#include "dictformat/layout.h"

namespace lexiprobe::dictfile {

// A dictionary file opened for inspection (verify, info, dump). It reads
// what is there, however short or malformed; judging it is the verifier's
// job. Throws InputError only when the file cannot be read at all.
class DictionaryFile {
 public:
  explicit DictionaryFile(const std::string& path);

  const std::string& path() const { return path_; }
  std::uint64_t size() const { return size_; }
  bool hasHeader() const { return size_ >= kHeaderSize; }
  bool hasIndex() const { return size_ >= kBucketsOffset; }

  // Header fields; 0 when the file is too short to hold them.
  std::uint16_t headerSize() const { return headerSize_; }
  std::uint16_t maxWordLength() const { return maxWordLength_; }
  std::uint32_t maxBucketSize() const { return maxBucketSize_; }
  // The first 128 header bytes (fewer if the file is shorter).
  const std::string& headerTag() const { return headerTag_; }

  // The index entry of a slot, zero when the file ends before it.
  IndexEntry Entry(std::uint32_t slot) const;

  // True when the bucket lies wholly inside the file.
  static bool BucketInside(std::uint64_t fileSize, std::uint32_t offset, std::uint64_t bytes) {
    return offset <= fileSize && bytes <= fileSize - offset;
  }
  // Reads `bytes` bytes at `offset`; false when they are not all there.
  bool Read(std::uint32_t offset, std::uint32_t bytes, std::string& out);

 private:
  std::string path_;
  std::ifstream in_;
  std::uint64_t size_ = 0;
  std::uint16_t headerSize_ = 0;
  std::uint16_t maxWordLength_ = 0;
  std::uint32_t maxBucketSize_ = 0;
  std::string headerTag_;
  std::vector<unsigned char> index_;  // as much of the IndexTable as the file holds
};

// A slot a lookup can reach: length 2 to 40 and a first byte that
// normalisation can yield.
bool SlotReachable(std::uint32_t slot);

// "slot 3978 (first byte 0x61 'a', length 2)"
std::string DescribeSlot(std::uint32_t slot);

}  // namespace lexiprobe::dictfile
