#include "dictfile/hunspell/entry_expander.h"

#include <algorithm>

namespace lexiprobe::hunspell {

namespace {

void AddUnique(std::vector<const AffixClass*>& list, const AffixClass* item) {
  if (item && std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

EntryExpander::EntryExpander(const AffixFile& affixes) : affixes_(affixes) {}

bool EntryExpander::ApplySuffix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const {
  if (word.size() < rule.strip.size()) return false;
  const std::size_t keep = word.size() - rule.strip.size();
  // Something of the word must remain, unless FULLSTRIP allows it all to go.
  if (keep == 0 && !affixes_.fullStrip) return false;
  if (word.compare(keep, rule.strip.size(), rule.strip) != 0) return false;
  if (!rule.condition.MatchesEnd(word)) return false;
  out.assign(word, 0, keep);
  out += rule.add;
  return !out.empty();
}

bool EntryExpander::ApplyPrefix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const {
  if (word.size() < rule.strip.size()) return false;
  const std::size_t keep = word.size() - rule.strip.size();
  if (keep == 0 && !affixes_.fullStrip) return false;
  if (word.compare(0, rule.strip.size(), rule.strip) != 0) return false;
  if (!rule.condition.MatchesStart(word)) return false;
  out = rule.add;
  out.append(word, rule.strip.size(), std::u32string::npos);
  return !out.empty();
}

void EntryExpander::Expand(const std::u32string& root, const FlagSet& flags, const Emit& emit) {
  const AffixFile& a = affixes_;
  // Hunspell refuses an ONLYINCOMPOUND stem alone, with affixes too.
  if (flags.Has(a.onlyInCompound)) return;
  if (!flags.Has(a.needAffix)) emit(root, 0);

  prefixClasses_.clear();
  suffixClasses_.clear();
  for (Flag flag : flags.flags()) {
    AddUnique(prefixClasses_, a.Prefix(flag));
    AddUnique(suffixClasses_, a.Suffix(flag));
  }

  std::u32string first, second;
  for (const AffixClass* suffixes : suffixClasses_) {
    for (const AffixRule& s : suffixes->rules) {
      if (!ApplySuffix(s, root, first)) continue;
      if (s.cont.Has(a.circumfix) || s.cont.Has(a.onlyInCompound)) continue;
      // A suffix marked NEEDAFFIX is a word only with a further affix.
      if (!s.cont.Has(a.needAffix)) emit(first, 1);
      // Twofold suffixes: the outer one is named by the inner one's
      // continuation (with COMPLEXPREFIXES, prefixes are twofold instead).
      if (a.complexPrefixes) continue;
      for (Flag next : s.cont.flags()) {
        const AffixClass* outer = a.Suffix(next);
        if (!outer) continue;
        for (const AffixRule& s2 : outer->rules) {
          if (ApplySuffix(s2, first, second)) emit(second, 2);
        }
      }
    }
  }

  for (const AffixClass* prefixes : prefixClasses_) {
    for (const AffixRule& p : prefixes->rules) {
      if (p.cont.Has(a.onlyInCompound) || !ApplyPrefix(p, root, first)) continue;
      if (!p.cont.Has(a.needAffix)) emit(first, 1);
      if (!a.complexPrefixes) continue;
      // COMPLEXPREFIXES: the outer prefix is named by the inner one's continuation.
      for (Flag next : p.cont.flags()) {
        const AffixClass* outer = a.Prefix(next);
        if (!outer) continue;
        for (const AffixRule& p2 : outer->rules) {
          if (ApplyPrefix(p2, first, second)) emit(second, 2);
        }
      }
    }
  }

  WithPrefixes(root, flags, emit);
  if (!a.complexPrefixes) WithPrefixesOnTwoSuffixes(root, flags, emit);
}

// A prefix and a suffix. The suffix comes from the entry or from the
// prefix's continuation; the prefix from the entry or from the suffix's.
// The prefix's condition is met by the word with the suffix on.
void EntryExpander::WithPrefixes(const std::u32string& root, const FlagSet& flags, const Emit& emit) {
  const AffixFile& a = affixes_;
  candidates_ = suffixClasses_;
  for (const AffixClass* prefixes : prefixClasses_) {
    for (const AffixRule& p : prefixes->rules) {
      if (!p.cross) continue;
      for (Flag flag : p.cont.flags()) AddUnique(candidates_, a.Suffix(flag));
    }
  }
  std::u32string suffixed, form;
  std::vector<const AffixClass*> prefixCandidates;
  for (const AffixClass* suffixes : candidates_) {
    const bool rootHasSuffix = flags.Has(suffixes->flag);
    for (const AffixRule& s : suffixes->rules) {
      if (!s.cross || s.cont.Has(a.onlyInCompound)) continue;
      if (!ApplySuffix(s, root, suffixed)) continue;
      prefixCandidates = prefixClasses_;
      for (Flag flag : s.cont.flags()) AddUnique(prefixCandidates, a.Prefix(flag));
      const bool suffixCircumfix = s.cont.Has(a.circumfix);
      const bool suffixNeedsAffix = s.cont.Has(a.needAffix);
      for (const AffixClass* prefixes : prefixCandidates) {
        const bool prefixAllowed = flags.Has(prefixes->flag) || s.cont.Has(prefixes->flag);
        if (!prefixAllowed) continue;
        for (const AffixRule& p : prefixes->rules) {
          if (!p.cross || p.cont.Has(a.onlyInCompound)) continue;
          if (!rootHasSuffix && !p.cont.Has(suffixes->flag)) continue;
          if (p.cont.Has(a.circumfix) != suffixCircumfix) continue;
          if (suffixNeedsAffix && p.cont.Has(a.needAffix)) continue;
          if (ApplyPrefix(p, suffixed, form)) emit(form, 2);
        }
      }
    }
  }
}

// A prefix on two suffixes. When the outer suffix's continuation names the
// prefix, the inner suffix pairs with the stem as if there were no prefix;
// otherwise the prefix and the inner suffix must allow each other.
void EntryExpander::WithPrefixesOnTwoSuffixes(const std::u32string& root, const FlagSet& flags,
                                             const Emit& emit) {
  const AffixFile& a = affixes_;
  std::u32string first, second, form;
  std::vector<const AffixClass*> prefixCandidates;
  for (const AffixClass* inner : candidates_) {
    const bool rootHasInner = flags.Has(inner->flag);
    for (const AffixRule& s1 : inner->rules) {
      if (s1.cont.empty() || s1.cont.Has(a.onlyInCompound)) continue;
      bool hasOuter = false;
      for (Flag flag : s1.cont.flags()) hasOuter = hasOuter || a.Suffix(flag);
      if (!hasOuter || !ApplySuffix(s1, root, first)) continue;
      const bool innerCircumfix = s1.cont.Has(a.circumfix);
      for (Flag next : s1.cont.flags()) {
        const AffixClass* outer = a.Suffix(next);
        if (!outer) continue;
        for (const AffixRule& s2 : outer->rules) {
          if (!s2.cross || !ApplySuffix(s2, first, second)) continue;
          prefixCandidates = prefixClasses_;
          for (Flag flag : s1.cont.flags()) AddUnique(prefixCandidates, a.Prefix(flag));
          for (Flag flag : s2.cont.flags()) AddUnique(prefixCandidates, a.Prefix(flag));
          for (const AffixClass* prefixes : prefixCandidates) {
            const bool enabledByOuter = s2.cont.Has(prefixes->flag);
            for (const AffixRule& p : prefixes->rules) {
              if (!p.cross) continue;
              bool allowed;
              if (enabledByOuter) {
                allowed = rootHasInner && !innerCircumfix;
              } else {
                allowed = s1.cross && p.cont.Has(a.circumfix) == innerCircumfix &&
                          (rootHasInner || p.cont.Has(inner->flag)) &&
                          (flags.Has(prefixes->flag) || s1.cont.Has(prefixes->flag));
              }
              if (allowed && ApplyPrefix(p, second, form)) emit(form, 3);
            }
          }
        }
      }
    }
  }
}

}  // namespace lexiprobe::hunspell
