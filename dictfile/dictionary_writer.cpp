/*
 * Collects words by slot, drops repeats, excluded words and overflow, and writes the finished
 * dictionary. Exclude comes first, then Add, then Finish, which sorts and counts; Stores and Write
 * rely on the sorted slots and totals it leaves. For each slot, tails_ is one string of
 * equal-width tails, and ranks_ holds a parallel byte per tail, or nothing while all ranks are 0.
 * As words arrive, MergeDuplicates sorts a slot now and then, Cut trims it to the limit, and
 * TellPending settles words whose refusal was provisional.
 */
#include "dictfile/dictionary_writer.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "dictfile/stored_bytes.h"
#include "dictformat/big_endian.h"
#include "dictformat/entry_order.h"
#include "dictformat/header.h"
#include "dictformat/index_entry.h"

namespace lexiprobe::dictfile {

namespace {

// A slot is sorted again once its string is twice what it was, and at
// least this large.
constexpr std::size_t kMergeFrom = 4096;

// Whether `tails`, tails of one width in byte order, holds `tail`.
bool HoldsSorted(std::string_view tails, std::string_view tail) {
  // tail must not be empty, as its size is the divisor. The loop finds the first tail not below
  // it, then tests for equality. string_view compares bytes as unsigned, the same order memcmp
  // gives in the sorts.
  const std::size_t width = tail.size();
  std::size_t low = 0, high = tails.size() / width;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (tails.substr(middle * width, width) < tail) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low < tails.size() / width && tails.substr(low * width, width) == tail;
}

}  // namespace

DictionaryWriter::DictionaryWriter()
    : tails_(kIndexEntryCount),
      ranks_(kIndexEntryCount),
      merged_(kIndexEntryCount, 0),
      cutoffs_(kIndexEntryCount),
      dropped_(kIndexEntryCount, 0),
      pending_(kIndexEntryCount) {}

// Sorts indexes instead of the tails themselves, so each rank stays paired with its word. Equal
// tails come lowest rank first and only the first survives: a tail held with rank 5 and again with
// rank 2 is left once, with rank 2, and adds one duplicate.
void DictionaryWriter::MergeDuplicates(std::uint32_t slot) {
  std::string& bytes = tails_[slot];
  std::string& ranks = ranks_[slot];
  const std::uint32_t width = slot % kIndexColumns;
  const std::size_t count = bytes.size() / width;
  const char* base = bytes.data();
  auto rankAt = [&](std::uint32_t i) { return ranks.empty() ? 0 : static_cast<unsigned char>(ranks[i]); };
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const int c = std::memcmp(base + std::size_t{a} * width, base + std::size_t{b} * width, width);
    return c != 0 ? c < 0 : rankAt(a) < rankAt(b);
  });
  std::string kept, keptRanks;
  kept.reserve(bytes.size());
  for (std::size_t i = 0; i < count; ++i) {
    const char* tail = base + std::size_t{order[i]} * width;
    if (i > 0 && std::memcmp(tail, base + std::size_t{order[i - 1]} * width, width) == 0) {
      ++summary_.duplicates;
      continue;
    }
    kept.append(tail, width);
    if (!ranks.empty()) keptRanks.push_back(ranks[order[i]]);
  }
  kept.shrink_to_fit();
  bytes.swap(kept);
  ranks.swap(keptRanks);
  // The order of these last steps matters: Cut expects sorted, distinct tails, merged_ must record
  // the length after cutting, and TellPending searches the whole slot as sorted.
  if (bytes.size() / width > kMaxWordsPerSlot) Cut(slot);
  merged_[slot] = static_cast<std::uint32_t>(bytes.size());
  TellPending(slot);
}

void DictionaryWriter::TellPending(std::uint32_t slot) {
  std::string pending;
  // Taken out first, which leaves the slot's own list empty. Each record is a length byte, a tag
  // byte and the word as Add received it.
  pending.swap(pending_[slot]);
  for (std::size_t at = 0; at < pending.size();) {
    const std::size_t size = static_cast<unsigned char>(pending[at]);
    const auto tag = static_cast<unsigned char>(pending[at + 1]);
    const std::string_view word = std::string_view(pending).substr(at + 2, size);
    at += size + 2;
    // A word not found stays counted as dropped, and heldLater_ is not called for it.
    if (!HoldsSorted(tails_[slot], std::string_view(NormaliseScriptWord(word)).substr(1))) continue;
    // Counted as dropped when it came: a repeat after all.
    --dropped_[slot];
    ++summary_.duplicates;
    // word points into the local buffer, so it is valid only during this call.
    heldLater_(word, tag);
  }
}

// Keeps the best kMaxWordsPerSlot words, by rank and then by bytes, and records the last of them
// as the cutoff for Add. With a limit of 3 and the tails a (rank 2), b (0), c (2) and d (1), the
// order is b, d, a, c: c is dropped and the cutoff is rank 2, tail a.
void DictionaryWriter::Cut(std::uint32_t slot) {
  std::string& bytes = tails_[slot];
  std::string& ranks = ranks_[slot];
  const std::uint32_t width = slot % kIndexColumns;
  const auto count = static_cast<std::uint32_t>(bytes.size() / width);
  auto rankAt = [&](std::uint32_t i) { return ranks.empty() ? 0 : static_cast<unsigned char>(ranks[i]); };
  // The words are in byte order, so a word's place stands for its bytes.
  std::vector<std::uint32_t> pool;
  std::vector<bool> keep(count, false);
  pool.reserve(count);
  std::string stored(1, static_cast<char>(SlotFirstByte(slot)));
  for (std::uint32_t i = 0; i < count; ++i) {
    // Words that Finish may still remove as excluded are kept outside the limit. Counted in it,
    // they could push out words that would have had room once they left.
    if (!excludedStored_.empty()) {
      stored.replace(1, std::string::npos, bytes, std::size_t{i} * width, width);
      if (MayBeExcluded(stored)) {
        keep[i] = true;
        continue;
      }
    }
    pool.push_back(i);
  }
  if (pool.size() <= kMaxWordsPerSlot) return;
  auto before = [&](std::uint32_t a, std::uint32_t b) {
    return rankAt(a) != rankAt(b) ? rankAt(a) < rankAt(b) : a < b;
  };
  std::nth_element(pool.begin(), pool.begin() + (kMaxWordsPerSlot - 1), pool.end(), before);
  const std::uint32_t last = pool[kMaxWordsPerSlot - 1];
  for (std::size_t i = 0; i < kMaxWordsPerSlot; ++i) keep[pool[i]] = true;
  dropped_[slot] += pool.size() - kMaxWordsPerSlot;
  Cutoff& cutoff = cutoffs_[slot];
  cutoff.set = true;
  cutoff.rank = static_cast<unsigned char>(rankAt(last));
  cutoff.tail.assign(bytes, std::size_t{last} * width, width);
  std::string kept, keptRanks;
  kept.reserve(std::size_t{kMaxWordsPerSlot} * width);
  // Walks by index and not in pool order, so the kept tails stay in byte order.
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!keep[i]) continue;
    kept.append(bytes, std::size_t{i} * width, width);
    if (!ranks.empty()) keptRanks.push_back(ranks[i]);
  }
  bytes.swap(kept);
  ranks.swap(keptRanks);
}

// True means the word is held, a repeat or excluded. False means its length is out of range or its
// slot is full of better words; in the second case heldLater_ may report later that the word is
// held after all.
bool DictionaryWriter::Add(std::string_view cp1252Word, int rank, unsigned char tag) {
  if (cp1252Word.size() < kMinLookupLength || cp1252Word.size() > kMaxLookupLength) return false;
  if (!excluded_.empty() && excluded_.count(std::string(cp1252Word))) {
    ++summary_.excluded;
    return true;
  }
  const std::string stored = NormaliseScriptWord(cp1252Word);
  bool mayBeExcluded = false;
  // The test above matches exact bytes, this one the stored form. If "Polish" is excluded and
  // "polish" is then added, their shared stored form is marked as saved, and Finish keeps it.
  if (!excludedStored_.empty()) {
    auto found = excludedStored_.find(stored);
    if (found != excludedStored_.end()) found->second = mayBeExcluded = true;
  }
  const auto first = static_cast<unsigned char>(stored[0]);
  const std::uint32_t slot = SlotOf(first, static_cast<std::uint32_t>(stored.size()));
  std::string& tails = tails_[slot];
  std::string& ranks = ranks_[slot];
  const char byte = static_cast<char>(std::clamp(rank, 0, 255));
  const Cutoff& cutoff = cutoffs_[slot];
  if (cutoff.set && !mayBeExcluded) {
    const std::string_view tail = std::string_view(stored).substr(1);
    const auto rankByte = static_cast<unsigned char>(byte);
    // A word equal to the cutoff in both rank and tail is not refused here; it is appended and
    // merges as a repeat.
    if (rankByte > cutoff.rank || (rankByte == cutoff.rank && tail > cutoff.tail)) {
      // Goes after every word the slot keeps: not kept. It may be one of
      // them with a lower rank (the words merged last are in byte order,
      // so most of those are told from words dropped), or come again with one.
      if (HoldsSorted(std::string_view(tails).substr(0, merged_[slot]), tail)) {
        ++summary_.duplicates;
        return true;
      }
      ++dropped_[slot];
      // One of the words not sorted yet, maybe: told of once they are (the
      // slot is sorted when these pass a quarter of its size).
      if (heldLater_ && merged_[slot] < tails.size()) {
        const std::uint64_t before = SlotBytes(slot);
        std::string& pending = pending_[slot];
        pending += static_cast<char>(cp1252Word.size());
        pending += static_cast<char>(tag);
        pending.append(cp1252Word);
        // With 40000 bytes of tails, 10000 bytes of pending records bring on a merge, which
        // settles them and empties the list.
        if (pending.size() >= std::max(kMergeFrom, tails.size() / 4)) MergeDuplicates(slot);
        heldBytes_ = heldBytes_ - before + SlotBytes(slot);
      }
      return false;
    }
  }
  // Ranks are kept only once a word of the slot has one; the words before
  // it had rank 0.
  const std::uint64_t before = SlotBytes(slot);
  if (byte != 0 || !ranks.empty()) {
    // Fills in zeros for the words before: if the fourth word is the first with a rank, three
    // zeros go ahead of it. Once ranks exist, the size already matches and nothing changes.
    ranks.resize(tails.size() / (stored.size() - 1), '\0');
    ranks.push_back(byte);
  }
  tails.append(stored, 1, std::string::npos);
  // Waiting for the string to double spreads the cost of sorting: a slot left at 10000 bytes by
  // one merge is next sorted here at 20000.
  if (tails.size() >= kMergeFrom && tails.size() / 2 >= merged_[slot]) MergeDuplicates(slot);
  heldBytes_ = heldBytes_ - before + SlotBytes(slot);
  return true;
}

// Has to run before the words are added, since Add turns away exact matches and marks stored forms
// as saved only for entries already here.
void DictionaryWriter::Exclude(std::string_view cp1252Word) {
  if (cp1252Word.size() < kMinLookupLength || cp1252Word.size() > kMaxLookupLength) return;
  excluded_.emplace(cp1252Word);
  excludedStored_.emplace(NormaliseScriptWord(cp1252Word), false);
}

const DictionaryWriter::Summary& DictionaryWriter::Finish() {
  // A second pass would add to the totals again, so later calls return the first result.
  if (finished_) return summary_;
  finished_ = true;
  std::uint64_t offset = kBucketsOffset;
  std::vector<std::uint32_t> order;
  // The excluded words no word of another case saved, by slot.
  std::vector<std::vector<std::string>> excludedTails(kIndexEntryCount);
  for (const auto& [stored, saved] : excludedStored_) {
    if (saved) continue;
    excludedTails[SlotOf(static_cast<unsigned char>(stored[0]), static_cast<std::uint32_t>(stored.size()))].push_back(
        stored.substr(1));
  }
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    std::string& bytes = tails_[slot];
    const std::string& ranks = ranks_[slot];
    const std::uint32_t width = slot % kIndexColumns;  // tail length, L - 1
    std::vector<std::string>& excluded = excludedTails[slot];
    std::sort(excluded.begin(), excluded.end());
    if (bytes.empty()) continue;
    const std::size_t count = bytes.size() / width;
    const char* base = bytes.data();
    auto tailAt = [&](std::uint32_t i) { return std::string_view(base + std::size_t{i} * width, width); };
    auto rankAt = [&](std::uint32_t i) { return ranks.empty() ? 0 : static_cast<unsigned char>(ranks[i]); };
    order.resize(count);
    std::iota(order.begin(), order.end(), 0u);
    // By tail, and a repeated tail's lowest rank first, so it is the one kept.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
      const int c = std::memcmp(base + std::size_t{a} * width, base + std::size_t{b} * width, width);
      return c != 0 ? c < 0 : rankAt(a) < rankAt(b);
    });
    std::vector<std::uint32_t> distinct;
    distinct.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0 && tailAt(order[i]) == tailAt(order[i - 1])) {
        ++summary_.duplicates;
        continue;
      }
      // Excluded words leave before the limit is applied, so they take no place from others.
      if (!excluded.empty() && std::binary_search(excluded.begin(), excluded.end(), tailAt(order[i]))) {
        ++summary_.excluded;
        continue;
      }
      distinct.push_back(order[i]);
    }
    std::uint64_t cut = 0;
    if (distinct.size() > kMaxWordsPerSlot) {
      // Keep the lowest ranks; within a rank, byte order decides.
      std::stable_sort(distinct.begin(), distinct.end(),
                       [&](std::uint32_t a, std::uint32_t b) { return rankAt(a) < rankAt(b); });
      cut = distinct.size() - kMaxWordsPerSlot;
      distinct.resize(kMaxWordsPerSlot);
      // The cut left the words in rank order; HoldsSorted and the written bucket need byte order
      // again.
      std::sort(distinct.begin(), distinct.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(base + std::size_t{a} * width, base + std::size_t{b} * width, width) < 0;
      });
    }
    std::string sorted;
    sorted.reserve(distinct.size() * width);
    for (std::uint32_t i : distinct) sorted.append(tailAt(i));
    bytes.swap(sorted);
    bytes.shrink_to_fit();
    std::string().swap(ranks_[slot]);
    // Must follow the swap above, since it searches the final tails, and come before the next
    // step, since it lowers dropped_ for words found to be held.
    if (!pending_[slot].empty()) TellPending(slot);
    if (const std::uint64_t dropped = dropped_[slot] + cut; dropped > 0) {
      summary_.slotFull += dropped;
      summary_.overflows.push_back({slot, dropped});
    }
    const std::size_t kept = distinct.size();
    summary_.wordsStored += kept;
    if (kept == 0) continue;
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

// Expects the normalised form and searches the slot as sorted, hence a call after Finish.
bool DictionaryWriter::Stores(std::string_view stored) const {
  if (stored.size() < kMinLookupLength || stored.size() > kMaxLookupLength) return false;
  const std::string& tails =
      tails_[SlotOf(static_cast<unsigned char>(stored[0]), static_cast<std::uint32_t>(stored.size()))];
  return HoldsSorted(tails, stored.substr(1));
}

bool DictionaryWriter::Write(std::FILE* out) const {
  std::vector<unsigned char> head(kBucketsOffset, 0);
  std::memcpy(head.data(), kTag, sizeof kTag - 1);
  EncodeHeader(head.data(), RequiredHeader(summary_.largestBucket));
  // Offsets are handed out in slot order, and the loop that writes the buckets must follow the
  // same order: a first bucket of 6 bytes puts the second at kBucketsOffset + 6. Empty slots keep
  // the zeroed entry.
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
  // fwrite may only fill the stream's buffer, so a full disk can first show at the flush. The
  // stream is left open for the caller.
  return std::fflush(out) == 0;
}

}  // namespace lexiprobe::dictfile
