/*
 * Remembers where the capitals of words stand, in an open-addressed table whose 64-bit slots hold
 * a hash key above and capital bits in the low 24. Note only queues what it sees, and Drain enters
 * the queue in order. Set and Of drain first, so that earlier notes take effect before a value is
 * replaced or read.
 */
#include "suggest/word_capitals.h"

#include <algorithm>
#include <string>

#include "dictfile/stored_bytes.h"
#include "text/cp1252_case.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::uint64_t kCapitalMask = (std::uint64_t{1} << 24) - 1;

}  // namespace

std::uint64_t CapitalsOf(std::string_view cp1252Word) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < cp1252Word.size() && i < 64; ++i) {
    if (text::IsCp1252Capital(static_cast<unsigned char>(cp1252Word[i]))) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

std::uint64_t WordCapitals::KeyOf(std::string_view stored) {
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a, then mixed
  for (const char c : stored) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  hash ^= hash >> 31;
  hash *= 0x9E3779B97F4A7C15u;
  hash ^= hash >> 29;
  hash &= ~kCapitalMask;
  return hash == 0 ? std::uint64_t{1} << kCapitalBits : hash;
}

// Gives the key's slot, or the empty one where it would go. The table must exist, its size must be
// a power of two for the mask, and a slot must be free or an absent key would loop forever; Grow
// and the three-quarters limit see to this.
std::size_t WordCapitals::Find(std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(key >> kCapitalBits) & mask;; at = (at + 1) & mask) {
    const std::uint64_t slot = slots_[at];
    if (slot == 0 || (slot & ~kCapitalMask) == key) return at;
  }
}

void WordCapitals::Grow() const {
  std::vector<std::uint64_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, 0);
  for (const std::uint64_t slot : old) {
    if (slot != 0) slots_[Find(slot & ~kCapitalMask)] = slot;
  }
}

void WordCapitals::Put(std::uint64_t key, std::uint64_t capitals) const {
  // Three quarters full at most.
  if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::size_t at = Find(key);
  if (slots_[at] == 0) {
    ++used_;
  } else {
    const std::uint64_t kept = slots_[at] & kCapitalMask;
    // The smaller bit pattern wins, and 0 is final here: 5 followed by 1 leaves 1, and a later 5
    // changes nothing.
    if (kept == 0 || kept <= capitals) return;
  }
  slots_[at] = key | (capitals & kCapitalMask);
}

void WordCapitals::Set(std::string_view stored, std::uint64_t capitals) {
  Drain();
  if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
  const std::uint64_t key = KeyOf(stored);
  const std::size_t at = Find(key);
  if (slots_[at] == 0) ++used_;
  slots_[at] = key | (capitals & kCapitalMask);
}

void WordCapitals::Note(std::string_view cp1252Word) {
  const std::uint64_t bits = CapitalsOf(cp1252Word) & kCapitalMask;
  // With nothing recorded or queued, a word in small letters has no capitals to cancel.
  if (bits == 0 && used_ == 0 && held_.empty()) return;
  held_.push_back(HeldNote{KeyOf(dictfile::NormaliseScriptWord(cp1252Word)), bits});
  if (held_.size() == kHeldNotes) Drain();
}

void WordCapitals::Drain() const {
  if (held_.empty()) return;
#if defined(__GNUC__)
  if (!slots_.empty()) {
    const std::size_t mask = slots_.size() - 1;
    for (const HeldNote& note : held_)
      __builtin_prefetch(&slots_[static_cast<std::size_t>(note.key >> kCapitalBits) & mask]);
  }
#endif
  for (const HeldNote& note : held_) {
    if (note.capitals != 0) {
      Put(note.key, note.capitals);
    } else if (used_ != 0) {
      // Listed in small letters: no capitals, when it was noted with some.
      const std::size_t at = Find(note.key);
      // The key stays with its capitals cleared; emptying the slot would cut off keys that were
      // placed further along by probing.
      if (slots_[at] != 0) slots_[at] = note.key;
    }
  }
  held_.clear();
}

std::uint64_t WordCapitals::heldBytes(std::size_t notes) const {
  const std::uint64_t table = slots_.size() * sizeof(std::uint64_t);
  // While growing, the old table and one twice its size exist together: 1024 slots take 8192
  // bytes, so 24,576 are counted.
  const bool mayGrow = (used_ + held_.size() + notes + 1) * 4 > slots_.size() * 3;
  return table + (mayGrow ? 2 * std::max<std::uint64_t>(table, 1024 * sizeof(std::uint64_t)) : 0) +
         kHeldNotes * sizeof(HeldNote);
}

std::uint64_t WordCapitals::Of(std::string_view stored) const {
  Drain();
  // Also keeps Find from running on a table not yet allocated.
  if (used_ == 0) return 0;
  return slots_[Find(KeyOf(stored))] & kCapitalMask;
}

}  // namespace lexiprobe::suggest
