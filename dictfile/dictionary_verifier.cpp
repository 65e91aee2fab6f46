/*
 * Checks a dictionary against what a lookup needs, gathering findings instead of stopping at the
 * first. Verifier::Run goes from the header to the slots to the read buffer; only a file too short
 * for header or index ends it early. CheckSlot keeps the word totals, the largest bucket and a map
 * of offsets, which later slots and CheckReadBuffer compare against. The buffer can therefore be
 * judged only after the last slot has been seen.
 */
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

// Expects width to be at least 1, as it is for a reachable slot. Order and byte content each give
// at most one finding per slot, so one bad bucket does not flood the report.
void CheckTails(std::uint32_t slot, const std::string& bucket, std::uint32_t width, std::vector<Finding>& out) {
  const std::size_t count = bucket.size() / width;
  const auto& yieldable = YieldableBytes();
  bool orderReported = false;
  std::size_t badWords = 0;
  std::string firstBad;
  for (std::size_t i = 0; i < count; ++i) {
    const char* tail = bucket.data() + i * width;
    // Each tail is compared only with the one before it. i counts from 0, so i = 4 is reported as
    // word 5 sorting below word 4.
    if (!orderReported && i > 0 && TailSortsBelow(tail, tail - width, width)) {
      out.push_back({slot, "tails out of order: word " + std::to_string(i + 1) + " sorts below word " +
                               std::to_string(i) + ", so it and the words after it may never be found"});
      orderReported = true;
    }
    for (std::uint32_t k = 0; k < width; ++k) {
      const auto byte = static_cast<unsigned char>(tail[k]);
      if (!yieldable[byte]) {
        if (badWords++ == 0) {
          // Positions count from 1, and a tail starts at the word's second byte.
          firstBad =
              "word " + std::to_string(i + 1) + " holds byte " + Hex(byte) + " at position " + std::to_string(k + 2);
        }
        break;
      }
    }
  }
  if (badWords > 0) {
    out.push_back({slot, std::to_string(badWords) +
                             " word(s) with bytes normalisation never yields "
                             "(capitals, byte 0, ...), never found; first: " +
                             firstBad});
  }
}

}  // namespace

std::uint64_t ReadBufferReserved(std::uint32_t maxBucketSize) {
  // Widened before adding: with the slack of 32, a maxBucketSize of 4294967295 gives 4294967327,
  // where a 32-bit sum would wrap to 31.
  return std::uint64_t{maxBucketSize} + kReadBufferSlack;
}

std::string DescribeBytes(std::uint64_t bytes) {
  std::string text = std::to_string(bytes) + " bytes";
  const char* const units[] = {"KiB", "MiB", "GiB"};
  double amount = static_cast<double>(bytes);
  int unit = -1;
  // unit stays -1 below 1024, which adds no second figure, and stops at GiB. For 1536 bytes, one
  // division gives 1.5 and unit 0, so " (1.5 KiB)" is added.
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

namespace {

// The rules of VerifyDictionary, one group at a time, over one file.
class Verifier {
 public:
  explicit Verifier(DictionaryFile& file) : file_(file), size_(file.size()) {}

  VerifyReport Run() {
    // Slots past the end of a cut-off index would read as zero entries and pass for empty ones, so
    // the run ends here.
    if (!CheckHeader()) return std::move(report_);
    for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) CheckSlot(slot);
    CheckReadBuffer();
    return std::move(report_);
  }

 private:
  void Add(std::optional<std::uint32_t> slot, std::string what) { report_.findings.push_back({slot, std::move(what)}); }

  // The header's values; false when the file is too short for the index.
  bool CheckHeader() {
    if (!file_.hasHeader()) {
      Add(std::nullopt, "file is " + std::to_string(size_) + " bytes, shorter than the " + std::to_string(kHeaderSize) +
                            "-byte header");
      return false;
    }
    // A wrong value here or in the next two checks is recorded but does not stop the run, so the
    // slots are still checked.
    if (file_.headerSize() != kRequiredHeaderSize) {
      Add(std::nullopt, "headerSize is " + std::to_string(file_.headerSize()) + ", must be " +
                            std::to_string(kRequiredHeaderSize) + ": the plug-in refuses the file as incompatible");
    }
    if (file_.maxWordLength() != kRequiredMaxWordLength) {
      Add(std::nullopt, "maxWordLength is " + std::to_string(file_.maxWordLength()) + ", must be " +
                            std::to_string(kRequiredMaxWordLength) + ": the plug-in refuses the file as incompatible");
    }
    if (file_.maxBucketSize() > kMaxHeaderBucketSize) {
      Add(std::nullopt, "maxBucketSize " + std::to_string(file_.maxBucketSize()) + " is above " +
                            std::to_string(kMaxHeaderBucketSize) + ": maxBucketSize + " +
                            std::to_string(kReadBufferSlack) + " does not fit in 32 bits");
    }
    if (!file_.hasIndex()) {
      Add(std::nullopt, "file is " + std::to_string(size_) + " bytes, shorter than header and index (" +
                            std::to_string(kBucketsOffset) + " bytes)");
      return false;
    }
    return true;
  }

  // One slot's entry and, when a lookup can reach it, its bucket.
  void CheckSlot(std::uint32_t slot) {
    const IndexEntry entry = file_.Entry(slot);
    if (!SlotReachable(slot)) {
      // Only counted: where such a bucket lies and what it holds cannot affect a lookup.
      if (entry.wordCount != 0) report_.unreachableWords += entry.wordCount;
      return;
    }
    // The slot already gives the first byte, so a tail is one byte shorter than its word: 3 words
    // of length 5 take 12 bytes.
    const std::uint32_t width = SlotLength(slot) - 1;
    const std::uint64_t bytes = std::uint64_t{entry.wordCount} * width;
    report_.words += entry.wordCount;
    if (bytes > report_.largestBucket) report_.largestBucket = static_cast<std::uint32_t>(bytes);
    // Runs before the return for empty buckets, so an empty slot with a non-zero offset takes part
    // in the sharing check too.
    CheckOffsetShared(slot, entry, bytes);
    // CheckBucketPlace comes before the offset test, so a bucket at offset 0 is still measured
    // against the buffer and the file. Its bytes are not read, since the header lies there.
    if (bytes == 0 || !CheckBucketPlace(slot, entry, bytes) || entry.bucketOffset == 0) return;
    if (!file_.Read(entry.bucketOffset, static_cast<std::uint32_t>(bytes), bucket_)) {
      Add(slot, "bucket at offset " + std::to_string(entry.bucketOffset) + " cannot be read");
      return;
    }
    CheckTails(slot, bucket_, width, report_.findings);
  }

  // The plug-in knows the bucket it read last only by its offset, which is
  // 0 before the first read: sharers of an offset must need the same bytes.
  void CheckOffsetShared(std::uint32_t slot, const IndexEntry& entry, std::uint64_t bytes) {
    // emplace keeps the first slot at an offset, and later ones are measured against it. Only the
    // byte count has to match: 3 words with 2-byte tails and 2 words with 3-byte tails both need 6
    // bytes, so they raise no finding.
    if (entry.bucketOffset == 0) {
      if (bytes != 0) {
        Add(slot,
            "non-empty bucket (" + std::to_string(entry.wordCount) + " words) at offset 0, where the header lies");
      }
    } else if (auto [sharer, fresh] = byOffset_.emplace(entry.bucketOffset, Sharer{slot, bytes});
               !fresh && sharer->second.bytes != bytes) {
      Add(slot, "shares offset " + std::to_string(entry.bucketOffset) + " with " + DescribeSlot(sharer->second.slot) +
                    " but its bucket is " + std::to_string(bytes) + " bytes, not " +
                    std::to_string(sharer->second.bytes));
    }
  }

  // A bucket within the read buffer and among the buckets; false when it
  // runs past the end of the file, so that it cannot be read.
  bool CheckBucketPlace(std::uint32_t slot, const IndexEntry& entry, std::uint64_t bytes) {
    const std::uint64_t bufferSize = ReadBufferReserved(file_.maxBucketSize());
    if (bytes > bufferSize) {
      Add(slot, "bucket of " + std::to_string(bytes) + " bytes exceeds maxBucketSize + " +
                    std::to_string(kReadBufferSlack) + " = " + std::to_string(bufferSize));
    }
    // A non-empty bucket at offset 0 already has its finding from CheckOffsetShared. Neither this
    // finding nor the one above makes the result false, so the tails are still checked.
    if (entry.bucketOffset != 0 && entry.bucketOffset < kBucketsOffset) {
      Add(slot, "bucket at offset " + std::to_string(entry.bucketOffset) +
                    " lies in the header or index (buckets start at " + std::to_string(kBucketsOffset) + ")");
    }
    if (!DictionaryFile::BucketInside(size_, entry.bucketOffset, bytes)) {
      Add(slot, "bucket at offset " + std::to_string(entry.bucketOffset) + " of " + std::to_string(bytes) +
                    " bytes runs past the end of the file (" + std::to_string(size_) + " bytes)");
      return false;
    }
    return true;
  }

  // A read buffer is reserved at every open, whatever is looked up: a size
  // no bucket of the format can need may be more than a host can give (on
  // 32-bit Windows about 1 GiB is out of reach).
  void CheckReadBuffer() {
    const std::uint32_t maxBucketSize = file_.maxBucketSize();
    // A size above kMaxHeaderBucketSize already has its finding from CheckHeader; the flag then
    // stays false.
    if (maxBucketSize <= report_.largestBucket || maxBucketSize > kMaxHeaderBucketSize) return;
    report_.bufferLargerThanNeeded = true;
    // A buffer merely larger than this file needs sets the flag alone; a finding takes a size
    // beyond any bucket of the format.
    if (maxBucketSize > kMaxBucketBytes) {
      Add(std::nullopt, "maxBucketSize " + std::to_string(maxBucketSize) + " is above " +
                            std::to_string(kMaxBucketBytes) +
                            ", the largest bucket the format can describe (this file's largest is " +
                            std::to_string(report_.largestBucket) + " bytes): every open reserves " +
                            DescribeBytes(ReadBufferReserved(maxBucketSize)) +
                            " for its read buffer, which a host may not be able to give");
    }
  }

  struct Sharer {
    std::uint32_t slot;
    std::uint64_t bytes;
  };
  DictionaryFile& file_;
  const std::uint64_t size_;
  VerifyReport report_;
  std::map<std::uint32_t, Sharer> byOffset_;  // the first slot at each bucket offset
  std::string bucket_;
};

}  // namespace

// Run moves the report out, so each call gets a Verifier of its own.
VerifyReport VerifyDictionary(DictionaryFile& file) { return Verifier(file).Run(); }

}  // namespace lexiprobe::dictfile
