#include "dictfile/dictionary_writer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "dictfile/stored_bytes.h"
#include "dictformat/big_endian.h"
#include "dictformat/entry_order.h"
#include "dictformat/header.h"
#include "dictformat/index_entry.h"

namespace lexiprobe::cli {

DictionaryWriter::DictionaryWriter() : tails_(kIndexEntryCount) {}

void DictionaryWriter::Add(std::string_view cp1252Word) {
  if (cp1252Word.size() < kMinLookupLength || cp1252Word.size() > kMaxLookupLength) return;
  const std::string stored = NormaliseScriptWord(cp1252Word);
  const auto first = static_cast<unsigned char>(stored[0]);
  tails_[SlotOf(first, static_cast<std::uint32_t>(stored.size()))].append(stored, 1, std::string::npos);
}

const DictionaryWriter::Summary& DictionaryWriter::Finish() {
  if (finished_) return summary_;
  finished_ = true;
  std::uint64_t offset = kBucketsOffset;
  std::vector<std::uint32_t> order;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    std::string& bytes = tails_[slot];
    if (bytes.empty()) continue;
    const std::uint32_t width = slot % kIndexColumns;  // tail length, L - 1
    const std::size_t count = bytes.size() / width;
    const char* base = bytes.data();
    order.resize(count);
    std::iota(order.begin(), order.end(), 0u);
    auto tailAt = [&](std::uint32_t i) { return std::string_view(base + std::size_t{i} * width, width); };
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      return TailSortsBelow(base + std::size_t{a} * width, base + std::size_t{b} * width, width);
    });
    std::string sorted;
    sorted.reserve(bytes.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0 && tailAt(order[i]) == tailAt(order[i - 1])) {
        ++summary_.duplicates;
        continue;
      }
      if (kept == kMaxWordsPerSlot) {
        ++summary_.slotFull;
        if (summary_.overflows.empty() || summary_.overflows.back().slot != slot) {
          summary_.overflows.push_back({slot, 0});
        }
        ++summary_.overflows.back().dropped;
        continue;
      }
      sorted.append(tailAt(order[i]));
      ++kept;
    }
    bytes.swap(sorted);
    bytes.shrink_to_fit();
    summary_.wordsStored += kept;
    ++summary_.nonEmptyBuckets;
    const auto size = static_cast<std::uint32_t>(bytes.size());
    if (size > summary_.largestBucket) {
      summary_.largestBucket = size;
      summary_.largestBucketSlot = slot;
    }
    offset += size;
  }
  summary_.fileSize = offset;
  return summary_;
}

bool DictionaryWriter::Write(std::FILE* out) const {
  std::vector<unsigned char> head(kBucketsOffset, 0);
  std::memcpy(head.data(), kTag, sizeof kTag - 1);
  EncodeHeader(head.data(), RequiredHeader(summary_.largestBucket));
  std::uint32_t offset = kBucketsOffset;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const std::string& bytes = tails_[slot];
    if (bytes.empty()) continue;
    unsigned char* entry = &head[IndexEntryFileOffset(slot)];
    const std::uint32_t width = slot % kIndexColumns;
    EncodeIndexEntry(entry, IndexEntry{offset, static_cast<std::uint16_t>(bytes.size() / width)});
    offset += static_cast<std::uint32_t>(bytes.size());
  }
  if (std::fwrite(head.data(), 1, head.size(), out) != head.size()) return false;
  for (const std::string& bytes : tails_) {
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) return false;
  }
  return std::fflush(out) == 0;
}

}  // namespace lexiprobe::cli
