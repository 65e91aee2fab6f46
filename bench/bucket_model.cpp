/*
 * Replays a token stream against a dictionary file held in memory and counts the reads and
 * comparisons a lookup would cost. Each token is normalised, its first byte and length pick an
 * index slot, and the bucket of that slot is scanned in order. The cached bucket carries over from
 * token to token, so the order of the tokens changes the result.
 */
#include "bench/bucket_model.h"

#include <cstring>
#include <stdexcept>

#include "bench/tokens.h"
#include "dictformat/entry_order.h"
#include "dictformat/header.h"
#include "dictformat/index_entry.h"
#include "dictformat/layout.h"
#include "dictformat/normalise.h"

namespace lexiprobe::bench {

BucketStats ModelLookups(const std::string& dictPath, const std::vector<std::string>& cp1252Tokens) {
  const std::string file = ReadFile(dictPath);
  // Makes sure that the header and index decoded below lie inside the file.
  if (file.size() < kBucketsOffset) throw std::runtime_error(dictPath + ": shorter than header and index");
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());

  BucketStats s;
  s.fileBytes = file.size();
  s.maxBucketSize = DecodeHeader(bytes).maxBucketSize;
  std::vector<IndexEntry> index(kIndexEntryCount);
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    index[slot] = DecodeIndexEntry(bytes + IndexEntryFileOffset(slot));
    const std::uint32_t length = SlotLength(slot);
    if (length >= kMinLookupLength && length <= kMaxLookupLength) s.dictWords += index[slot].wordCount;
  }

  std::uint32_t cachedOffset = 0;
  std::uint32_t cachedSize = 0;
  unsigned char word[256];
  for (const std::string& token : cp1252Tokens) {
    ++s.tokens;
    const std::size_t length = token.size();
    if (length < kMinLookupLength || length > kMaxLookupLength) continue;
    for (std::size_t i = 0; i < length; ++i) word[i] = NormaliseByte(static_cast<unsigned char>(token[i]));
    ++s.lookups;
    const IndexEntry entry = index[SlotOf(word[0], static_cast<std::uint32_t>(length))];
    const std::uint32_t tail = static_cast<std::uint32_t>(length - 1);
    const std::uint32_t size = BucketSize(entry.wordCount, static_cast<std::uint32_t>(length));
    // After a read of 300 bytes at an offset, a bucket of 200 there costs nothing, while one of
    // 400 counts as a new read of all 400.
    if (entry.bucketOffset != cachedOffset || size > cachedSize) {
      ++s.reads;
      s.bytesCopied += size;
      cachedOffset = entry.bucketOffset;
      cachedSize = size;
    }
    if (static_cast<std::uint64_t>(entry.bucketOffset) + size > file.size()) continue;
    const unsigned char* candidate = bytes + entry.bucketOffset;
    for (std::uint32_t n = 0; n < entry.wordCount; ++n, candidate += tail) {
      ++s.entriesScanned;
      s.bytesScanned += tail;
      std::uint32_t same = 0;  // bytes the comparison finds equal before it decides
      while (same < tail && word[1 + same] == candidate[same]) ++same;
      // The deciding byte counts too: tails ORD and ORE share 2 bytes and cost 3.
      s.bytesCompared += same < tail ? same + 1 : tail;
      const std::uint16_t order = CompareTail(word + 1, candidate, tail);
      // Entries are sorted, so the first one not below the word ends the scan.
      if (order == kEntryBelow) continue;
      if (order == kEntryEqual) ++s.found;
      break;
    }
  }
  return s;
}

}  // namespace lexiprobe::bench
