#include "dictfile/dictionary_verifier.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "dictfile/stored_bytes.h"
#include "dictformat/entry_order.h"

namespace lexiprobe::dictfile {

std::string Finding::Text() const { return slot ? DescribeSlot(*slot) + ": " + what : what; }

namespace {

std::string Hex(unsigned value) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string text = "0x";
  text += kHex[(value >> 4) & 15];
  text += kHex[value & 15];
  return text;
}

void CheckTails(std::uint32_t slot, const std::string& bucket, std::uint32_t width, std::vector<Finding>& out) {
  const std::size_t count = bucket.size() / width;
  const auto& yieldable = YieldableBytes();
  bool orderReported = false;
  std::size_t badWords = 0;
  std::string firstBad;
  for (std::size_t i = 0; i < count; ++i) {
    const char* tail = bucket.data() + i * width;
    if (!orderReported && i > 0 && TailSortsBelow(tail, tail - width, width)) {
      out.push_back({slot, "tails out of order: word " + std::to_string(i + 1) +
                               " sorts below word " + std::to_string(i) +
                               ", so it and the words after it may never be found"});
      orderReported = true;
    }
    for (std::uint32_t k = 0; k < width; ++k) {
      const auto byte = static_cast<unsigned char>(tail[k]);
      if (!yieldable[byte]) {
        if (badWords++ == 0) {
          firstBad = "word " + std::to_string(i + 1) + " holds byte " + Hex(byte) + " at position " +
                     std::to_string(k + 2);
        }
        break;
      }
    }
  }
  if (badWords > 0) {
    out.push_back({slot, std::to_string(badWords) + " word(s) with bytes normalisation never yields "
                         "(capitals, byte 0, ...), never found; first: " + firstBad});
  }
}

}  // namespace

std::uint64_t ReadBufferReserved(std::uint32_t maxBucketSize) { return std::uint64_t{maxBucketSize} + kReadBufferSlack; }

std::string DescribeBytes(std::uint64_t bytes) {
  std::string text = std::to_string(bytes) + " bytes";
  const char* const units[] = {"KiB", "MiB", "GiB"};
  double amount = static_cast<double>(bytes);
  int unit = -1;
  while (amount >= 1024 && unit < 2) {
    amount /= 1024;
    ++unit;
  }
  if (unit >= 0) {
    char shown[32];
    std::snprintf(shown, sizeof shown, " (%.1f %s)", amount, units[unit]);
    text += shown;
  }
  return text;
}

VerifyReport VerifyDictionary(DictionaryFile& file) {
  VerifyReport report;
  auto& findings = report.findings;
  const std::uint64_t size = file.size();
  if (!file.hasHeader()) {
    findings.push_back({std::nullopt, "file is " + std::to_string(size) + " bytes, shorter than the " +
                                          std::to_string(kHeaderSize) + "-byte header"});
    return report;
  }
  if (file.headerSize() != kRequiredHeaderSize) {
    findings.push_back({std::nullopt, "headerSize is " + std::to_string(file.headerSize()) +
                                          ", must be 136: the plug-in refuses the file as incompatible"});
  }
  if (file.maxWordLength() != kRequiredMaxWordLength) {
    findings.push_back({std::nullopt, "maxWordLength is " + std::to_string(file.maxWordLength()) +
                                          ", must be 40: the plug-in refuses the file as incompatible"});
  }
  const std::uint32_t maxBucketSize = file.maxBucketSize();
  if (maxBucketSize > kMaxHeaderBucketSize) {
    findings.push_back({std::nullopt, "maxBucketSize " + std::to_string(maxBucketSize) +
                                          " is above 4294967263: maxBucketSize + 32 does not fit in 32 bits"});
  }
  if (!file.hasIndex()) {
    findings.push_back({std::nullopt, "file is " + std::to_string(size) + " bytes, shorter than header and index (" +
                                          std::to_string(kBucketsOffset) + " bytes)"});
    return report;
  }

  const std::uint64_t bufferSize = std::uint64_t{maxBucketSize} + kReadBufferSlack;
  struct Sharer {
    std::uint32_t slot;
    std::uint64_t bytes;
  };
  std::map<std::uint32_t, Sharer> byOffset;
  std::string bucket;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const IndexEntry entry = file.Entry(slot);
    if (!SlotReachable(slot)) {
      if (entry.wordCount != 0) report.unreachableWords += entry.wordCount;
      continue;
    }
    const std::uint32_t width = SlotLength(slot) - 1;
    const std::uint64_t bytes = std::uint64_t{entry.wordCount} * width;
    report.words += entry.wordCount;
    if (bytes > report.largestBucket) report.largestBucket = static_cast<std::uint32_t>(bytes);

    // The plug-in knows the bucket it read last only by its offset, which is
    // 0 before the first read: sharers of an offset must need the same bytes.
    const bool offsetZero = entry.bucketOffset == 0;
    if (offsetZero) {
      if (bytes != 0) {
        findings.push_back({slot, "non-empty bucket (" + std::to_string(entry.wordCount) +
                                      " words) at offset 0, where the header lies"});
      }
    } else if (auto [sharer, fresh] = byOffset.emplace(entry.bucketOffset, Sharer{slot, bytes});
               !fresh && sharer->second.bytes != bytes) {
      findings.push_back({slot, "shares offset " + std::to_string(entry.bucketOffset) + " with " +
                                    DescribeSlot(sharer->second.slot) + " but its bucket is " +
                                    std::to_string(bytes) + " bytes, not " + std::to_string(sharer->second.bytes)});
    }
    if (bytes == 0) continue;
    if (bytes > bufferSize) {
      findings.push_back({slot, "bucket of " + std::to_string(bytes) + " bytes exceeds maxBucketSize + 32 = " +
                                    std::to_string(bufferSize)});
    }
    if (entry.bucketOffset != 0 && entry.bucketOffset < kBucketsOffset) {
      findings.push_back({slot, "bucket at offset " + std::to_string(entry.bucketOffset) +
                                    " lies in the header or index (buckets start at 63112)"});
    }
    if (!DictionaryFile::BucketInside(size, entry.bucketOffset, bytes)) {
      findings.push_back({slot, "bucket at offset " + std::to_string(entry.bucketOffset) + " of " +
                                    std::to_string(bytes) + " bytes runs past the end of the file (" +
                                    std::to_string(size) + " bytes)"});
      continue;
    }
    if (offsetZero) continue;
    if (!file.Read(entry.bucketOffset, static_cast<std::uint32_t>(bytes), bucket)) {
      findings.push_back({slot, "bucket at offset " + std::to_string(entry.bucketOffset) + " cannot be read"});
      continue;
    }
    CheckTails(slot, bucket, width, findings);
  }
  // A read buffer is reserved at every open, whatever is looked up: a size
  // no bucket of the format can need may be more than a host can give (on
  // 32-bit Windows about 1 GiB is out of reach).
  if (maxBucketSize > report.largestBucket && maxBucketSize <= kMaxHeaderBucketSize) {
    report.bufferLargerThanNeeded = true;
    if (maxBucketSize > kMaxBucketBytes) {
      findings.push_back({std::nullopt, "maxBucketSize " + std::to_string(maxBucketSize) + " is above " +
                                            std::to_string(kMaxBucketBytes) +
                                            ", the largest bucket the format can describe (this file's largest is " +
                                            std::to_string(report.largestBucket) + " bytes): every open reserves " +
                                            DescribeBytes(ReadBufferReserved(maxBucketSize)) +
                                            " for its read buffer, which a host may not be able to give"});
    }
  }
  return report;
}

}  // namespace lexiprobe::dictfile
