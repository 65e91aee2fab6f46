#pragma once

#include <functional>
#include <string>
#include <vector>

#include "dictfile/hunspell/affix_file.h"

namespace lexiprobe::hunspell {

// The forms of one .dic entry that hunspell accepts as a word on its own
// (compounds aside): the stem unless it needs an affix, each suffix and
// prefix the entry's flags name, a suffix on a suffix through continuation
// flags, prefix and suffix together where both allow cross products, with
// a prefix or suffix that another affix's continuation enables, CIRCUMFIX
// affixes only in pairs, and nothing marked ONLYINCOMPOUND. With
// COMPLEXPREFIXES prefixes come twofold (a prefix on a prefix through its
// continuation) and suffixes one at a time. Forms may
// repeat. The rules are hunspell's as its checker applies them, so that
// every form given here is one it accepts.
class EntryExpander {
 public:
  // `affixes`: how many affixes made the form (0 for the stem).
  using Emit = std::function<void(const std::u32string& form, int affixes)>;

  explicit EntryExpander(const AffixFile& affixes);
  void Expand(const std::u32string& root, const FlagSet& flags, const Emit& emit);

 private:
  bool ApplySuffix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const;
  bool ApplyPrefix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const;
  void WithPrefixes(const std::u32string& root, const FlagSet& flags, const Emit& emit);
  void WithPrefixesOnTwoSuffixes(const std::u32string& root, const FlagSet& flags, const Emit& emit);

  const AffixFile& affixes_;
  // Scratch, kept to spare allocations per entry.
  std::vector<const AffixClass*> prefixClasses_;
  std::vector<const AffixClass*> suffixClasses_;
  std::vector<const AffixClass*> candidates_;
};

}  // namespace lexiprobe::hunspell
