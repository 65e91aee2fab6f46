#include "dictformat/entry_order.h"
#include "dictformat/index_entry.h"
#include "dictformat/layout.h"
#include "dictformat/normalise.h"
#include "plugin/dict/bucket_scan.h"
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
  const IndexEntry entry = LoadIndexEntry(indexTable, SlotOf(wordBuffer[0], length));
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
    } else {
      // Nothing counts as held after a failed read: the next check reads again.
      cachedOffset = 0;
      cachedSize = 0;
    }
  }

  // The scan stops at the first entry that does not sort below the tail.
  // Entries whose leading bytes already sort below are skipped in bulk; every
  // other one is decided by CompareEntry.
  std::int32_t found = 0;
  if (code == kOk) {
    const unsigned char* const tail = wordBuffer + 1;
    for (std::uint32_t i = 0;; ++i) {
      i = NextCandidate(readBuffer, entry.wordCount, i, tail, tailLength);
      if (i == entry.wordCount) break;
      const std::uint16_t order = CompareEntry(tail, readBuffer + i * tailLength, tailLength);
      if (order == kEntryBelow) continue;
      found = order == kEntryEqual ? 1 : 0;
      break;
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
