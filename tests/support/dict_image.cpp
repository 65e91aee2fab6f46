/*
 * Builds dictionary files in memory for tests and writes them to disk. An image is a header, a
 * table with one entry for each first byte and word length, and then buckets holding the words
 * without their first byte. Word lists are grouped into such buckets and passed on as slots, while
 * a test may also give slots directly, with offsets and counts that do not fit. One small image is
 * laid down byte by byte, independent of the general builder.
 */
#include "tests/support/dict_image.h"

#include <algorithm>
#include <map>
#include <utility>

#include "tests/support/temp_directory.h"

namespace lexiprobe::testing {

namespace {
constexpr std::size_t kHeader = 136;
// 256 first bytes by 41 lengths by 6 bytes is 62976, so with the header the buckets begin at
// 63112.
constexpr std::size_t kIndexBytes = 256 * 41 * 6;
}  // namespace

// Fills from the last byte back, so the lowest byte ends up last. Bits above the width are
// dropped, and the vector must already reach at + width.
void PutBigEndian(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = width - 1; i >= 0; --i) {
    bytes[at + i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

// A negative wordCount or maxBucketSize means the true value is worked out from the tails. Any
// other value is written as given, even if it contradicts them.
std::vector<unsigned char> DictImage(const std::vector<SlotImage>& slots, std::int64_t maxBucketSize) {
  std::vector<unsigned char> file(kHeader + kIndexBytes, 0);
  std::uint32_t largest = 0;
  for (const SlotImage& slot : slots) {
    std::uint32_t offset = slot.bucketOffset;
    std::string bytes;
    for (const std::string& tail : slot.tails) bytes += tail;
    // One-letter words have empty tails, so their bucket has no bytes and its offset is 0, though
    // its count is still the number of words.
    if (offset == kAutoOffset) offset = bytes.empty() ? 0 : static_cast<std::uint32_t>(file.size());
    if (offset == file.size()) {
      file.insert(file.end(), bytes.begin(), bytes.end());
    } else if (!bytes.empty() && offset >= kHeader + kIndexBytes) {
      // An entry aimed into the header or index reads what lies there.
      if (file.size() < offset + bytes.size()) file.resize(offset + bytes.size(), 0);
      // An offset given by the caller may overlap an earlier bucket, and the later slot then
      // overwrites it. One beyond the end leaves a gap of zeros.
      std::copy(bytes.begin(), bytes.end(), file.begin() + offset);
    }
    const std::uint32_t count = slot.wordCount < 0 ? static_cast<std::uint32_t>(slot.tails.size())
                                                   : static_cast<std::uint32_t>(slot.wordCount);
    // For 'a' (97) and length 2 this is 136 + 6 * (41 * 97 + 1) = 24004. The length must be 1 to
    // 41, or the entry falls in another byte's row or outside the table.
    const std::size_t entry = kHeader + 6 * (41u * slot.firstByte + (slot.length - 1));
    PutBigEndian(file, entry, offset, 4);
    PutBigEndian(file, entry + 4, count, 2);
    largest = std::max<std::uint32_t>(largest, static_cast<std::uint32_t>(bytes.size()));
  }
  PutBigEndian(file, 128, 136, 2);
  PutBigEndian(file, 130, 40, 2);
  PutBigEndian(file, 132, maxBucketSize < 0 ? largest : static_cast<std::uint32_t>(maxBucketSize), 4);
  return file;
}

std::vector<unsigned char> DictOfWords(const std::vector<std::string>& words) {
  std::map<std::pair<unsigned char, std::uint32_t>, std::vector<std::string>> buckets;
  for (const std::string& word : words) {
    // The first byte and the length are implied by the table entry, so only the rest is stored.
    // Words must not be empty.
    buckets[{static_cast<unsigned char>(word[0]), static_cast<std::uint32_t>(word.size())}].push_back(word.substr(1));
  }
  std::vector<SlotImage> slots;
  for (auto& [key, tails] : buckets) {
    // Compared as unsigned, so that bytes from 0x80 up sort after the letters also where char is
    // signed.
    std::sort(tails.begin(), tails.end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
    });
    slots.push_back(SlotImage{key.first, key.second, kAutoOffset, tails});
  }
  return DictImage(slots);
}

// Holds "an", "at" and "and". The entry at 24004 points to 0xF688 = 63112 with two tails of one
// byte, n and t. The next entry, six bytes on, points to 63114 with the single tail "nd". The
// largest bucket is 2 bytes, as the header says.
std::vector<unsigned char> WorkedExampleDict() {
  std::vector<unsigned char> file(63116, 0);
  const unsigned char header[] = {0x00, 0x88, 0x00, 0x28, 0x00, 0x00, 0x00, 0x02};
  std::copy(std::begin(header), std::end(header), file.begin() + 128);
  const unsigned char length2[] = {0x00, 0x00, 0xF6, 0x88, 0x00, 0x02};
  std::copy(std::begin(length2), std::end(length2), file.begin() + 24004);
  const unsigned char length3[] = {0x00, 0x00, 0xF6, 0x8A, 0x00, 0x01};
  std::copy(std::begin(length3), std::end(length3), file.begin() + 24010);
  const unsigned char buckets[] = {'n', 't', 'n', 'd'};
  std::copy(std::begin(buckets), std::end(buckets), file.begin() + 63112);
  return file;
}

namespace {
void WriteImage(const std::string& path, const std::vector<unsigned char>& image) {
  WriteFile(path, std::string(image.begin(), image.end()));
}
}  // namespace

void WriteDictionary(const std::string& path, const std::vector<std::string>& words) {
  WriteImage(path, DictOfWords(words));
}

void WriteIncompatibleDictionary(const std::string& path) {
  std::vector<unsigned char> image = WorkedExampleDict();
  // The first two header fields with their bytes swapped, so a big-endian reader sees 0x8800 and
  // 0x2800 where it expects 136 and 40. The rest of the image stays as it was.
  const unsigned char littleEndian[] = {0x88, 0x00, 0x28, 0x00};
  std::copy(std::begin(littleEndian), std::end(littleEndian), image.begin() + 128);
  WriteImage(path, image);
}

}  // namespace lexiprobe::testing
