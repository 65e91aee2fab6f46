#include "dictformat/entry_order.h"
#include "dictformat/index_entry.h"
#include "dictformat/layout.h"
#include "dictformat/normalise.h"
#include "plugin/dict/bucket_scan.h"
#include "plugin/dict/lower_bound.h"
#include "plugin/dict/sorted_marks.h"
#include "plugin/script/result_codes.h"
#include "plugin/script/script_object.h"

namespace lexiprobe {

namespace {
constexpr std::uint32_t kWordCapacity = 255;
}  // namespace

Result LP_CALL ScriptObject::CheckWord(CallRecord* record) {
  if (!dictOpen) return ErrNoDictOpen;

  const Result copied = CopyArgumentText(record, reinterpret_cast<char*>(wordBuffer), kWordCapacity);
  if (copied != kOk) return copied;
  wordBuffer[kWordCapacity] = 0;  // terminated whatever the host wrote

  const std::uint8_t length = NormaliseWord(wordBuffer);
  wordLength = length;
  // Words of 0 or 1 byte get no answer: the result stays as the host gave it.
  if (length < kMinLookupLength) return kOk;
  if (length > kMaxLookupLength) return ErrWordTooLong;

  const std::uint8_t tailLength = static_cast<std::uint8_t>(length - 1);
  wordLength = tailLength;
  const unsigned char firstByte = wordBuffer[0];
  const IndexEntry entry = LoadIndexEntry(indexTable, SlotOf(firstByte, length));
  const std::uint32_t bucketSize = BucketSize(entry.wordCount, length);

  // A bucket the read buffer cannot hold is refused before anything is read.
  if (bucketSize > readBufferSize) return ErrStreamRead;

  Result code = kOk;
  if (entry.bucketOffset != cachedOffset || bucketSize > cachedSize) {
    dictStream->SeekTo(entry.bucketOffset);
    code = dictStream->ReadBytes(readBuffer, bucketSize, 0);
    if (code == kOk) {
      cachedOffset = entry.bucketOffset;
      cachedSize = bucketSize;
      // Once per slot: a bucket found in order stays known so for as long as
      // the dictionary is open; one found out of order is looked at again
      // when it is next read.
      if (!KnownSorted(indexTable, firstByte, tailLength) &&
          FirstTailOutOfOrder(readBuffer, entry.wordCount, tailLength) == entry.wordCount) {
        MarkSorted(indexTable, firstByte, tailLength);
      }
    } else {
      // Nothing counts as held after a failed read: the next check reads again.
      cachedOffset = 0;
      cachedSize = 0;
    }
  }

  // The scan stops at the first entry that does not sort below the tail.
  // Entries whose leading bytes already sort below are skipped in bulk; every
  // other one is decided by CompareEntry. In a bucket known to be in order
  // the first candidate is the tail's lower bound, found by halving.
  std::int32_t found = 0;
  if (code == kOk) {
    const unsigned char* const tail = wordBuffer + 1;
    const std::uint32_t count = entry.wordCount;
    std::uint32_t i = KnownSorted(indexTable, firstByte, tailLength) ? LowerBound(readBuffer, count, tail, tailLength)
                                                                     : NextCandidate(readBuffer, count, 0, tail, tailLength);
    while (i != count) {
      const std::uint16_t order = CompareEntry(tail, readBuffer + i * tailLength, tailLength);
      if (order != kEntryBelow) {
        found = order == kEntryEqual ? 1 : 0;
        break;
      }
      i = NextCandidate(readBuffer, count, i + 1, tail, tailLength);
    }
  }
  valueService->MakeIntegerValue(found, &record->result);
  return code;
}

std::uint16_t LP_CALL ScriptObject::CompareEntry(const unsigned char* wordTail, const unsigned char* entry,
                                                 std::uint8_t tailLength) {
  return CompareTail(wordTail, entry, tailLength);
}

std::uint8_t ScriptObject::NormaliseWord(unsigned char* word) { return lexiprobe::NormaliseWord(word); }

}  // namespace lexiprobe
