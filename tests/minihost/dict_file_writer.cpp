/*
 * Builds dictionary files byte by byte for the tests and gives them a scratch directory to live
 * in. Words are grouped into buckets by first byte and length; the file is a fixed header, an
 * index with one entry for each possible bucket, and then the buckets that hold something.
 * DictionaryBytes lays this out in memory, and both dictionary writers save its result, one of
 * them after altering the header.
 */
#include "tests/minihost/dict_file_writer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>

namespace lexiprobe::minihost::testing {

namespace {

constexpr std::size_t kHeaderSize = 136;
constexpr std::size_t kIndexEntries = 256 * 41;
// 136 + 6 * 10,496 = 63,112, the offset of the first bucket.
constexpr std::size_t kBucketsStart = kHeaderSize + 6 * kIndexEntries;

// Most significant byte first: 136 in two bytes is 00 88. The bytes must exist already, as nothing
// is appended.
void PutBig(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * (width - 1 - i)));
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string DictionaryBytes(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  // Slot order is first byte, then length; within a slot, tails ascend.
  std::map<std::size_t, std::string> buckets;
  for (const std::string& word : words) {
    // "an" falls in slot 41 * 97 + 1 = 3978, whose index entry is at 136 + 6 * 3978 = 24004. Words
    // need 2 to 40 letters: the remainder by 41 is the tail length, which is used as a divisor
    // below.
    const std::size_t slot = 41 * static_cast<unsigned char>(word[0]) + (word.size() - 1);
    // The first byte is left out because the slot already implies it. Sorting beforehand puts the
    // tails in order, and duplicates are kept.
    buckets[slot] += word.substr(1);
  }
  std::string bytes(kBucketsStart, '\0');
  std::size_t largest = 0;
  for (const auto& [slot, tails] : buckets) {
    const std::size_t tailLength = (slot % 41);
    // Must be written before the tails are appended, while the size of the file so far is still
    // this bucket's offset. For "an", "and" and "at" the two entries are 63112 with 2 tails and
    // 63114 with 1.
    PutBig(bytes, kHeaderSize + 6 * slot, static_cast<std::uint32_t>(bytes.size()), 4);
    PutBig(bytes, kHeaderSize + 6 * slot + 4, static_cast<std::uint32_t>(tails.size() / tailLength), 2);
    bytes += tails;
    largest = std::max(largest, tails.size());
  }
  PutBig(bytes, 128, 136, 2);
  PutBig(bytes, 130, 40, 2);
  PutBig(bytes, 132, static_cast<std::uint32_t>(largest), 4);
  return bytes;
}

}  // namespace

void WriteDictionary(const std::filesystem::path& path, std::vector<std::string> words) {
  WriteFile(path, DictionaryBytes(std::move(words)));
}

void WriteIncompatibleDictionary(const std::filesystem::path& path) {
  std::string bytes = DictionaryBytes({"an", "and", "at"});
  // Index and buckets stay valid, so a refusal can come only from these four header bytes.
  bytes[128] = '\x88';
  bytes[129] = '\x00';
  bytes[130] = '\x28';
  bytes[131] = '\x00';
  WriteFile(path, bytes);
}

ScratchDirectory::ScratchDirectory() {
  static std::atomic<unsigned> serial{0};
  // Test programs may run side by side, so the name mixes in a random word.
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  path_ = std::filesystem::temp_directory_path() / ("minihost-" + std::to_string(std::random_device{}()) + "-" +
                                                    std::to_string(stamp) + "-" + std::to_string(serial++));
  std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code overload is used because a destructor must not let an exception out; a
  // directory that cannot be removed is left behind.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = file(name);
  WriteFile(path, bytes);
  return path;
}

}  // namespace lexiprobe::minihost::testing
