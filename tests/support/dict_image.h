#pragma once

// Dictionary files for tests, assembled byte by byte, independent of the
// command line's writer: the one dictionary writer of the tests.

#include <cstdint>
#include <string>
#include <vector>

namespace lexiprobe::testing {

// Places a bucket after everything written so far.
constexpr std::uint32_t kAutoOffset = 0xFFFFFFFFu;

struct SlotImage {
  unsigned char firstByte;
  std::uint32_t length;           // word length; the tails are length - 1 bytes
  std::uint32_t bucketOffset;     // kAutoOffset, or where the entry points
  std::vector<std::string> tails; // written as given, in this order
  std::int32_t wordCount = -1;    // -1: tails.size()
};

// A dictionary of the given slots; every other index entry is zero.
// maxBucketSize < 0 takes the largest bucket written.
std::vector<unsigned char> DictImage(const std::vector<SlotImage>& slots, std::int64_t maxBucketSize = -1);

// A dictionary of normalised words (lower-case Mac Roman), grouped and sorted.
std::vector<unsigned char> DictOfWords(const std::vector<std::string>& words);

// The three-word example (an, and, at) of the format's documentation, as
// literal bytes: 63,116 bytes.
std::vector<unsigned char> WorkedExampleDict();

void PutBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int width);

// DictOfWords(words) as a file, for the tests that go through real files.
// For {"an", "and", "at"} that is the worked example, byte for byte.
void WriteDictionary(const std::string& path, const std::vector<std::string>& words);

// The worked example with its two 16-bit header fields stored little-endian
// (88 00 28 00), which the plug-in refuses as incompatible.
void WriteIncompatibleDictionary(const std::string& path);

}  // namespace lexiprobe::testing
