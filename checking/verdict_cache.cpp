/*
 * Keeps verdicts in a hash table with linear probing. Find and Store walk the same slots, from the
 * one the hash picks to the first empty one; as the table is at most half full, that walk ends.
 * Words are never removed singly, only all at once by Clear, so no gap can hide a word stored
 * further on.
 */
#include "checking/verdict_cache.h"

#include <cstring>

namespace lexiprobe::checking {

std::uint32_t VerdictCache::Hash(std::string_view word) {
  // Eight bytes at a time, multiplied and folded; the last few by fixed-size
  // loads, so no byte-count-dependent copy is called for a short word.
  const char* at = word.data();
  std::size_t left = word.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ull * (left + 1);
  auto mix = [&h](std::uint64_t chunk) {
    h = (h ^ chunk) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
  };
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, at, 8);
    mix(chunk);
  }
  // At most seven bytes are left here; taken as four, two and one they fill 56 bits, so the shifts
  // lose none.
  std::uint64_t tail = 0;
  if (left >= 4) {
    std::uint32_t four;
    std::memcpy(&four, at, 4);
    tail = four;
    at += 4;
    left -= 4;
  }
  if (left >= 2) {
    std::uint16_t two;
    std::memcpy(&two, at, 2);
    tail = (tail << 16) | two;
    at += 2;
    left -= 2;
  }
  if (left == 1) tail = (tail << 8) | static_cast<unsigned char>(*at);
  mix(tail);
  return static_cast<std::uint32_t>(h >> 32) | 1u;  // never 0
}

namespace {

// Words are short: a loop beats a call.
bool SameBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

int VerdictCache::Find(std::string_view word) const {
  // An unused table has no slots, and the mask below would be meaningless for it.
  if (slots_.empty() || word.empty() || word.size() > kMaxWordLength) return -1;
  const std::uint32_t hash = Hash(word);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.length == 0) return -1;
    if (slot.hash == hash && slot.length == word.size() && SameBytes(slot.bytes, word.data(), word.size())) {
      return slot.verdict;
    }
  }
}

void VerdictCache::Store(std::string_view word, std::uint8_t verdict) {
  if (word.empty() || word.size() > kMaxWordLength) return;
  if (entries_ >= kMaxEntries) Clear();  // a text of endless new words: start over rather than grow
  // Keeps the table at most half full: 1024 slots take 512 words, and the 513th doubles them.
  if ((entries_ + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = Hash(word);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.length == 0) {
      slot.hash = hash;
      slot.length = static_cast<std::uint8_t>(word.size());
      slot.verdict = verdict;
      std::memcpy(slot.bytes, word.data(), word.size());
      ++entries_;
      return;
    }
    if (slot.hash == hash && slot.length == word.size() && SameBytes(slot.bytes, word.data(), word.size())) {
      slot.verdict = verdict;
      return;
    }
  }
}

void VerdictCache::Clear() {
  if (entries_ == 0) return;
  // A length of 0 is what marks a slot empty, so the rest can stay; the table keeps its size.
  for (Slot& slot : slots_) slot.length = 0;
  entries_ = 0;
}

void VerdictCache::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  // Store counts the words again as it puts them back. They must be placed anew because the mask
  // has changed, and with twice the slots Store does not call Grow again.
  entries_ = 0;
  for (const Slot& slot : old) {
    if (slot.length != 0) Store(std::string_view(slot.bytes, slot.length), slot.verdict);
  }
}

}  // namespace lexiprobe::checking
