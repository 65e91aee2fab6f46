/*
 * Lays out, checks and reads an index held as one block of bytes: a header, then the four
 * sections. Assemble writes such an image, while Read and FromImage put one into image_ and pass
 * it through Open before handing it out. Open sets up what the lookups use, and the pointers for
 * classes and capitals lead straight into image_, so its bytes must not change or move afterwards.
 * StampOf works out the size and digest by which Read tells whether an index belongs to its
 * dictionary.
 */
#include "suggest/suggestion_index.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dictformat/big_endian.h"
#include "suggest/regular_file.h"
#include "text/input_error.h"

namespace lexiprobe::suggest {

namespace {

constexpr char kTag[] = "lexiprobe suggestion index";
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kCapitalEntrySize = 12;
constexpr std::size_t kStampDigestAt = 44;
constexpr std::size_t kSizeAt = 96;
constexpr std::size_t kContentDigestAt = 100;
constexpr int kSections = 4;

// True when [offset, offset + length) lies inside `size` bytes.
bool Inside(std::size_t size, std::uint32_t offset, std::uint64_t length) {
  // The first test keeps the subtraction from wrapping, and the sum of offset and length is never
  // formed. With 200 bytes, offset 150 and length 60, 60 exceeds the 50 left, so the answer is
  // false.
  return offset <= size && length <= size - offset;
}

}  // namespace

DictionaryStamp StampOf(const std::string& dictionaryPath) {
  RegularFile file;
  if (!file.Open(dictionaryPath)) throw text::InputError(dictionaryPath + ": cannot open as a regular file");
  DictionaryStamp stamp;
  ContentDigest digest;
  std::vector<unsigned char> buffer(1 << 16);
  std::uint64_t total = 0;
  while (const std::size_t got = file.Read(buffer.data(), buffer.size())) {
    digest.Add(buffer.data(), got);
    total += got;
  }
  // What was read, whether or not the file changed while it was.
  stamp.size = total;
  stamp.digest = digest.Finish();
  return stamp;
}

std::string SuggestionIndex::PathFor(const std::string& dictionaryPath) {
  const std::string extension = ".lpd";
  if (dictionaryPath.size() >= extension.size() &&
      dictionaryPath.compare(dictionaryPath.size() - extension.size(), extension.size(), extension) == 0) {
    return dictionaryPath.substr(0, dictionaryPath.size() - extension.size()) + ".lps";
  }
  return dictionaryPath + ".lps";
}

std::uint64_t SuggestionIndex::SizeLimitFor(std::uint64_t dictionarySize) {
  // A few bytes a word at most, and a little over for a small list.
  const std::uint64_t limit = std::min<std::uint64_t>(dictionarySize, 0x10000000u) * 8 + (16u << 20);
  // Clamping the dictionary's size first keeps the product from overflowing; at that clamp the
  // product alone is 0x80000000, so this second bound takes over. A dictionary of 1,000,000 bytes
  // is allowed 8,000,000 + 16,777,216 = 24,777,216.
  return std::min<std::uint64_t>(limit, 0x7FFFFFFFu);
}

std::string SuggestionIndex::Assemble(const DictionaryStamp& stamp, std::uint32_t wordCount, std::string_view words,
                                      std::string_view reversedWords, std::string_view classes,
                                      std::string_view capitals) {
  std::string image(kHeaderSize, '\0');
  std::memcpy(&image[0], kTag, sizeof kTag - 1);
  auto field = [&](std::size_t at, std::uint64_t value) {
    WriteBigEndian(reinterpret_cast<unsigned char*>(&image[at]), static_cast<std::uint32_t>(value), 4);
  };
  field(32, kVersion);
  field(36, stamp.size >> 32);
  field(40, stamp.size & 0xFFFFFFFFu);
  std::memcpy(&image[kStampDigestAt], stamp.digest.data(), stamp.digest.size());
  field(60, wordCount);
  std::size_t at = 64;
  for (std::string_view section : {words, reversedWords, classes, capitals}) {
    // The offset is the image's size before the append, so it must be written first. With 500
    // bytes of words, that section starts at 128 and the reversed words at 628.
    field(at, image.size());
    field(at + 4, section.size());
    image.append(section.data(), section.size());
    at += 8;
  }
  // Size and digest wait until the sections are in place. The digest skips the header, so storing
  // it there does not change what it covers.
  field(kSizeAt, image.size());
  const ContentDigest::Value content = ContentDigest::Of(std::string_view(image).substr(kHeaderSize));
  std::memcpy(&image[kContentDigestAt], content.data(), content.size());
  return image;
}

std::unique_ptr<SuggestionIndex> SuggestionIndex::Read(const std::string& path, const DictionaryStamp& stamp) {
  std::unique_ptr<SuggestionIndex> index(new SuggestionIndex());
  if (!RegularFile::ReadAll(path, SizeLimitFor(stamp.size), index->image_)) return nullptr;
  if (!index->Open(&stamp, true)) return nullptr;
  return index;
}

std::unique_ptr<SuggestionIndex> SuggestionIndex::FromImage(std::string image, bool checkDigest) {
  std::unique_ptr<SuggestionIndex> index(new SuggestionIndex());
  // Moved in before Open, which keeps pointers into image_; the index stays on the heap, so
  // handing over the unique_ptr leaves them valid.
  index->image_ = std::move(image);
  if (!index->Open(nullptr, checkDigest)) return nullptr;
  return index;
}

bool SuggestionIndex::Open(const DictionaryStamp* stamp, bool checkDigest) {
  const auto* data = reinterpret_cast<const unsigned char*>(image_.data());
  const std::size_t size = image_.size();
  if (size < kHeaderSize || std::memcmp(data, kTag, sizeof kTag - 1) != 0) return false;
  if (ReadBigEndian32(data + 32) != kVersion || ReadBigEndian32(data + kSizeAt) != size) return false;
  if (stamp) {
    const std::uint64_t dictionarySize = std::uint64_t{ReadBigEndian32(data + 36)} << 32 | ReadBigEndian32(data + 40);
    if (dictionarySize != stamp->size ||
        std::memcmp(data + kStampDigestAt, stamp->digest.data(), stamp->digest.size()) != 0) {
      return false;
    }
  }
  if (checkDigest) {
    const ContentDigest::Value content = ContentDigest::Of(std::string_view(image_).substr(kHeaderSize));
    if (std::memcmp(data + kContentDigestAt, content.data(), content.size()) != 0) return false;
  }
  const std::uint32_t count = ReadBigEndian32(data + 60);
  std::uint32_t offset[kSections], length[kSections];
  for (int s = 0; s < kSections; ++s) {
    offset[s] = ReadBigEndian32(data + 64 + 8 * s);
    length[s] = ReadBigEndian32(data + 68 + 8 * s);
    // The digest does not cover the header, so offsets and lengths are checked even when it
    // matched.
    if (!Inside(size, offset[s], length[s])) return false;
  }
  if (!wordGraph_.Open(data + offset[0], length[0]) || !reversedGraph_.Open(data + offset[1], length[1])) return false;
  if (length[2] != 0 && length[2] != count) return false;
  wordCount_ = count;
  classes_ = data + offset[2];
  classCount_ = length[2];
  if (length[3] >= 4) {
    const std::uint32_t entries = ReadBigEndian32(data + offset[3]);
    // Dividing the room left avoids a product that could overflow. A section of 100 bytes has 96
    // after the count, so at most 8 entries; with 5, they take 60 and the other 36 hold patterns
    // for 144 words.
    if (entries > (length[3] - 4) / kCapitalEntrySize) return false;
    capitals_ = data + offset[3] + 4;
    capitalCount_ = entries;
    patterns_ = capitals_ + kCapitalEntrySize * std::size_t{entries};
    patternBytes_ = static_cast<std::uint32_t>(length[3] - 4 - kCapitalEntrySize * std::size_t{entries});
  }
  return true;
}

std::uint8_t SuggestionIndex::FrequencyClass(std::uint32_t number) const {
  return number < classCount_ ? std::min(classes_[number], kMaxClass) : 0;
}

namespace {

// In l'aquila the apostrophe is byte 1, which gives 1 << 2 = 4. The result is 0 when there is no
// apostrophe, nothing follows it, or the place is past bit 63.
std::uint64_t AfterApostrophe(std::string_view stored) {
  const std::size_t at = stored.find('\'');
  return at == std::string_view::npos || at + 1 >= stored.size() || at + 1 >= 64 ? 0 : std::uint64_t{1} << (at + 1);
}

}  // namespace

unsigned SuggestionIndex::CapitalPattern(std::string_view stored, std::uint64_t capitals) {
  if (capitals == 0) return 0;
  if (capitals == 1) return kFirstCapital;
  // Zero was dealt with above, so a word without an apostrophe, for which AfterApostrophe gives 0,
  // cannot match here.
  if (capitals == AfterApostrophe(stored)) return kCapitalAfterApostrophe;
  return kOtherCapitals;
}

std::uint64_t SuggestionIndex::Capitals(std::uint32_t number, std::string_view stored) const {
  if (number / 4 >= patternBytes_) return 0;
  // Four words share a byte: word 6 has bits 4 and 5 of byte 1. Patterns 1 and 2 need no entry,
  // since the places follow from the spelling; only pattern 3 goes on to the search.
  switch (patterns_[number / 4] >> (2 * (number % 4)) & 3) {
    case 0: return 0;
    case kFirstCapital: return 1;
    case kCapitalAfterApostrophe: return AfterApostrophe(stored);
    default: break;
  }
  // Binary search over entries sorted by number.
  std::uint32_t low = 0, high = capitalCount_;
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    const unsigned char* entry = capitals_ + kCapitalEntrySize * std::size_t{middle};
    const std::uint32_t at = ReadBigEndian32(entry);
    if (at == number) return (std::uint64_t{ReadBigEndian32(entry + 4)} << 32) | ReadBigEndian32(entry + 8);
    if (at < number) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return 0;
}

}  // namespace lexiprobe::suggest
