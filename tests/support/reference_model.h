#pragma once

// What opening a dictionary and checking a word should answer, worked out
// from the file's bytes alone, without the plug-in's code: a second opinion
// for fuzzing and for the corruption sweeps.
//
// Besides the plain format it holds the plug-in's deliberate choices: a
// failed bucket read leaves nothing cached, the cache knows how many bytes it
// holds and reads again for a slot that needs more, a bucket larger than the
// read buffer is refused with 9004 before any read, a maxBucketSize whose
// buffer would not fit in 32 bits is refused at open with 9008.
//
// The format's pure steps (normalisation, header, index entries, the order
// of tails) come from the dictformat library, whose own tests hold them to
// the documented bytes and tables; what the model adds is how opening and
// the one-bucket cache answer.

#include <cstdint>
#include <string>
#include <vector>

#include "dictformat/entry_order.h"
#include "dictformat/header.h"
#include "dictformat/index_entry.h"
#include "dictformat/layout.h"
#include "dictformat/normalise.h"

namespace lexiprobe::model {

constexpr std::int32_t kNoDictOpen = 9000;
constexpr std::int32_t kNoFileObject = 9001;
constexpr std::int32_t kIndexAlloc = 9002;
constexpr std::int32_t kStreamOpen = 9003;
constexpr std::int32_t kStreamRead = 9004;
constexpr std::int32_t kWordTooLong = 9005;
constexpr std::int32_t kFileNotFound = 9006;
constexpr std::int32_t kReadBufferAlloc = 9007;
constexpr std::int32_t kIncompatible = 9008;

constexpr std::uint64_t kHeaderBytes = kHeaderSize;
constexpr std::uint64_t kIndexBytes = kIndexTableSize;
constexpr std::uint64_t kFirstBucketByte = kBucketsOffset;
constexpr std::uint32_t kWordCapacity = 254;  // the host copies at most this many bytes

// The word as the plug-in sees it: up to the first NUL, at most 254 bytes,
// normalised.
inline std::string Normalise(const std::string& windowsWord) {
  std::string out;
  for (char c : windowsWord) {
    if (c == '\0' || out.size() == kWordCapacity) break;
    out.push_back(static_cast<char>(NormaliseByte(static_cast<unsigned char>(c))));
  }
  return out;
}

// A Windows-1252 spelling of a stored (normalised) word, if every byte has one.
inline bool WindowsSpelling(const std::string& stored, std::string* windowsWord) {
  static const std::vector<int> inverse = [] {
    std::vector<int> table(256, -1);
    for (int b = 255; b >= 1; --b) table[NormaliseByte(static_cast<unsigned char>(b))] = b;
    return table;
  }();
  windowsWord->clear();
  for (char c : stored) {
    const int w = inverse[static_cast<unsigned char>(c)];
    if (w < 0) return false;
    windowsWord->push_back(static_cast<char>(w));
  }
  return true;
}

// The answer to one script call: the result value is either untouched or
// the integer `value` (1 or 0, or the code the call failed with).
struct Answer {
  bool written = false;
  std::int32_t value = 0;
  bool reads = false;  // the check reads a bucket from the stream
  bool operator==(const Answer& o) const { return written == o.written && value == o.value; }
};

inline std::string Describe(const Answer& a) {
  return a.written ? "integer " + std::to_string(a.value) : std::string("no result");
}

struct Slot {
  std::uint64_t offset = 0;
  std::uint32_t count = 0;
};

class Dictionary {
 public:
  // `largestBlock`: the allocator refuses requests above it. `readFailure`:
  // the code the host's stream gives for a read past the end.
  Dictionary(std::uint64_t largestBlock, std::int32_t readFailure)
      : largestBlock_(largestBlock), readFailure_(readFailure) {}

  // The code LP_openDict gives for a file of these bytes.
  std::int32_t Open(const std::vector<unsigned char>& file) {
    open_ = false;
    file_ = file;
    if (file_.size() < kHeaderBytes) return kStreamRead;
    const DictHeader header = DecodeHeader(file_.data());
    if (!HasRequiredSizes(header) || !ReadBufferFits(header)) return kIncompatible;
    capacity_ = ReadBufferSize(header);
    if (capacity_ > largestBlock_) return kReadBufferAlloc;
    if (kIndexBytes > largestBlock_) return kIndexAlloc;
    if (file_.size() < kFirstBucketByte) return kStreamRead;
    open_ = true;
    cachedOffset_ = 0;
    cachedSize_ = 0;
    return 0;
  }

  void Close() { open_ = false; }
  bool isOpen() const { return open_; }

  // The entry of a slot as the file holds it.
  Slot SlotAt(std::uint32_t slot) const {
    const IndexEntry entry = DecodeIndexEntry(file_.data() + IndexEntryFileOffset(slot));
    return Slot{entry.bucketOffset, entry.wordCount};
  }

  static std::uint32_t SlotOf(const std::string& normalised) {
    return lexiprobe::SlotOf(static_cast<unsigned char>(normalised[0]), static_cast<std::uint32_t>(normalised.size()));
  }

  // The answer to LP_lexiProbe with this Windows-1252 word.
  Answer Check(const std::string& windowsWord) {
    Answer answer;
    if (!open_) return Code(kNoDictOpen);
    const std::string word = Normalise(windowsWord);
    if (word.size() < 2) return answer;
    if (word.size() > 40) return Code(kWordTooLong);
    const Slot slot = SlotAt(SlotOf(word));
    const std::uint64_t tail = word.size() - 1;
    const std::uint64_t size = slot.count * tail;
    if (size > capacity_) return Code(kStreamRead);
    if (slot.offset != cachedOffset_ || size > cachedSize_) {
      answer.reads = true;
      if (slot.offset + size > file_.size()) {
        cachedOffset_ = 0;
        cachedSize_ = 0;
        answer.written = true;
        answer.value = readFailure_;
        return answer;
      }
      cachedOffset_ = slot.offset;
      cachedSize_ = size;
    }
    answer.written = true;
    answer.value = 0;
    // The scan stops at the first entry that does not sort below the tail.
    const auto* wordTail = reinterpret_cast<const unsigned char*>(word.data()) + 1;
    for (std::uint32_t i = 0; i < slot.count; ++i) {
      const std::uint16_t order = CompareTail(wordTail, file_.data() + slot.offset + i * tail, static_cast<std::uint32_t>(tail));
      if (order == kEntryBelow) continue;
      answer.value = order == kEntryEqual ? 1 : 0;
      break;
    }
    return answer;
  }

  // The index-th word that a slot's bucket holds in the file, normalised;
  // false when the bucket has no such entry or the file ends first.
  bool StoredWord(std::uint32_t slotNumber, std::uint32_t index, std::string* word) const {
    const std::uint32_t length = SlotLength(slotNumber);
    const Slot slot = SlotAt(slotNumber);
    if (length < 2 || index >= slot.count) return false;
    const std::uint64_t tail = length - 1;
    const std::uint64_t at = slot.offset + index * tail;
    if (at + tail > file_.size()) return false;
    word->assign(1, static_cast<char>(SlotFirstByte(slotNumber)));
    word->append(reinterpret_cast<const char*>(file_.data() + at), tail);
    return true;
  }

 private:
  static Answer Code(std::int32_t code) {
    Answer a;
    a.written = true;
    a.value = code;
    return a;
  }

  std::uint64_t largestBlock_;
  std::int32_t readFailure_;
  std::vector<unsigned char> file_;
  bool open_ = false;
  std::uint64_t capacity_ = 0;
  std::uint64_t cachedOffset_ = 0;
  std::uint64_t cachedSize_ = 0;
};

}  // namespace lexiprobe::model
