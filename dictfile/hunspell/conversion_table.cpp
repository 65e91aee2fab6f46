/*
 * Rewrites words by a table of patterns, scanning from left to right. Add files each pattern under
 * its first character, and Apply looks up only the patterns filed under the character it stands
 * on. Replaced text is not scanned again.
 */
#include "dictfile/hunspell/conversion_table.h"

namespace lexiprobe::hunspell {

namespace {

std::u32string Spaced(std::u32string_view text) {
  std::u32string out(text);
  for (char32_t& c : out) {
    if (c == U'_') c = U' ';
  }
  return out;
}

}  // namespace

void ConversionTable::Add(std::u32string_view pattern, std::u32string_view replacement) {
  // The underscores add up to the replacement index: "_ab" gives 1, "ab_" 2, "_ab_" 3, all sharing
  // the one entry "ab".
  int type = 0;
  if (!pattern.empty() && pattern.front() == U'_') {
    pattern.remove_prefix(1);
    type = 1;
  }
  if (!pattern.empty() && pattern.back() == U'_') {
    pattern.remove_suffix(1);
    type += 2;
  }
  const std::u32string key = Spaced(pattern);
  if (key.empty()) return;
  Entry* entry = nullptr;
  for (Entry& e : entries_) {
    if (e.pattern == key) entry = &e;
  }
  if (!entry) {
    // Indices are stored, not pointers, because entries_ moves its elements when it grows.
    byFirst_[key.front()].push_back(entries_.size());
    entries_.push_back(Entry{key, {}});
    entry = &entries_.back();
  }
  entry->replacement[type] = Spaced(replacement);
}

std::u32string ConversionTable::Apply(std::u32string_view word) const {
  std::u32string out;
  out.reserve(word.size());
  std::size_t i = 0;
  while (i < word.size()) {
    const Entry* best = nullptr;
    auto candidates = byFirst_.find(word[i]);
    if (candidates != byFirst_.end()) {
      for (std::size_t index : candidates->second) {
        const Entry& e = entries_[index];
        if (e.pattern.size() <= word.size() - i && word.compare(i, e.pattern.size(), e.pattern) == 0 &&
            (!best || e.pattern.size() > best->pattern.size())) {
          best = &e;
        }
      }
    }
    const std::u32string* replacement = nullptr;
    if (best) {
      const bool atStart = i == 0;
      int type = atStart ? 1 : 0;
      // A match on the whole word tries 3, 2, 1, 0; one at the end only tries 2, then 0.
      if (i + best->pattern.size() == word.size()) type = atStart ? 3 : 2;
      while (type != 0 && best->replacement[type].empty()) type = (type == 2 && !atStart) ? 0 : type - 1;
      // If this stays null, one character is copied unchanged; shorter patterns are not tried.
      if (!best->replacement[type].empty()) replacement = &best->replacement[type];
    }
    if (replacement) {
      out += *replacement;
      i += best->pattern.size();
    } else {
      out.push_back(word[i]);
      ++i;
    }
  }
  return out;
}

}  // namespace lexiprobe::hunspell
