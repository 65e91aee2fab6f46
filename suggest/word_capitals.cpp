#include "suggest/word_capitals.h"

#include <string>

#include "dictfile/stored_bytes.h"
#include "text/cp1252_case.h"

namespace lexiprobe::suggest {

std::uint64_t CapitalsOf(std::string_view cp1252Word) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < cp1252Word.size() && i < 64; ++i) {
    if (text::IsCp1252Capital(static_cast<unsigned char>(cp1252Word[i]))) bits |= std::uint64_t{1} << i;
  }
  return bits;
}

std::uint64_t WordCapitals::HashOf(std::string_view stored) {
  std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a, then mixed
  for (const char c : stored) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3u;
  hash ^= hash >> 31;
  hash *= 0x9E3779B97F4A7C15u;
  hash ^= hash >> 29;
  return hash == 0 ? 1 : hash;
}

WordCapitals::Slot* WordCapitals::Find(std::uint64_t hash) {
  if (slots_.empty()) return nullptr;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash) & mask;; at = (at + 1) & mask) {
    if (slots_[at].hash == hash || slots_[at].hash == 0) return &slots_[at];
  }
}

void WordCapitals::Grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  for (const Slot& slot : old) {
    if (slot.hash != 0) *Find(slot.hash) = slot;
  }
}

void WordCapitals::Set(std::string_view stored, std::uint64_t capitals) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  Slot* slot = Find(HashOf(stored));
  if (slot->hash == 0) {
    slot->hash = HashOf(stored);
    ++used_;
  }
  slot->capitals = capitals;
}

void WordCapitals::Note(std::string_view cp1252Word) {
  const std::uint64_t bits = CapitalsOf(cp1252Word);
  if (bits == 0 && used_ == 0) return;
  const std::string stored = dictfile::NormaliseScriptWord(cp1252Word);
  if (bits == 0) {
    // Listed in small letters: no capitals, when it was noted with some.
    Slot* slot = Find(HashOf(stored));
    if (slot && slot->hash != 0) slot->capitals = 0;
    return;
  }
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const std::uint64_t hash = HashOf(stored);
  Slot* slot = Find(hash);
  if (slot->hash == 0) {
    *slot = Slot{hash, bits};
    ++used_;
  } else if (slot->capitals != 0 && bits < slot->capitals) {
    slot->capitals = bits;
  }
}

std::uint64_t WordCapitals::Of(std::string_view stored) const {
  if (used_ == 0) return 0;
  const std::uint64_t hash = HashOf(stored);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = static_cast<std::size_t>(hash) & mask; slots_[at].hash != 0; at = (at + 1) & mask) {
    if (slots_[at].hash == hash) return slots_[at].capitals;
  }
  return 0;
}

}  // namespace lexiprobe::suggest
