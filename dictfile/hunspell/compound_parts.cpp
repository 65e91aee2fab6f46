/*
 * Turns one stem and its flags into the compound parts it can give, each reported through a
 * callback. The constructor fixes the numbering of rule parts: COMPOUNDRULE flags, then pattern
 * flags, then unsuffixed ends, and the index lookups depend on that order. Expand tries the stem,
 * its prefixes and its suffixes and works out the places allowed from the flags of stem and affix
 * together, while ExpandRuleParts looks at the bare stem alone. Nothing changes after
 * construction, so one object serves any number of entries.
 */
#include "dictfile/hunspell/compound_parts.h"

#include <algorithm>

namespace lexiprobe::hunspell {

// The affix file is held by reference and read by later calls, so it has to outlive this object.
CompoundPartExpander::CompoundPartExpander(const AffixFile& affixes) : a_(affixes) {
  for (const CompoundRule& rule : a_.compoundRules) {
    for (const CompoundRulePart& part : rule) {
      if (std::find(ruleFlags_.begin(), ruleFlags_.end(), part.flag) == ruleFlags_.end())
        ruleFlags_.push_back(part.flag);
    }
  }
  // Taken before the pattern flags are added, this count is the border that IsPatternFlag tests
  // against.
  compoundRuleFlags_ = ruleFlags_.size();
  for (const CompoundPattern& pattern : a_.compoundPatterns) {
    if (pattern.endUnsuffixed &&
        std::find(unsuffixedFlags_.begin(), unsuffixedFlags_.end(), pattern.endFlag) == unsuffixedFlags_.end()) {
      unsuffixedFlags_.push_back(pattern.endFlag);
    }
    // An unsuffixed end's flag is held by its own rule part.
    for (Flag flag : {pattern.endUnsuffixed ? kNoFlag : pattern.endFlag, pattern.beginFlag}) {
      // The search starts at the border, so a flag that a rule also names gets a second index
      // here. With rule flags A, B and a pattern flag B the list is A, B, B: index 1 is the rule
      // part, index 2 the pattern part.
      if (flag != kNoFlag && std::find(ruleFlags_.begin() + static_cast<std::ptrdiff_t>(compoundRuleFlags_),
                                       ruleFlags_.end(), flag) == ruleFlags_.end()) {
        ruleFlags_.push_back(flag);
      }
    }
  }
}

// In that example the first unsuffixed flag has index 3. The result is final only once ruleFlags_
// has stopped growing.
std::size_t CompoundPartExpander::UnsuffixedIndexOf(Flag flag) const {
  const auto at = std::find(unsuffixedFlags_.begin(), unsuffixedFlags_.end(), flag) - unsuffixedFlags_.begin();
  return ruleFlags_.size() + static_cast<std::size_t>(at);
}

// Skips the COMPOUNDRULE range, so B in A, B, B gives 2. A flag not found there gives
// ruleFlags_.size(), where the unsuffixed parts begin, so callers need to pass a flag that a
// pattern names.
std::size_t CompoundPartExpander::IndexOf(Flag flag) const {
  for (std::size_t i = compoundRuleFlags_; i < ruleFlags_.size(); ++i) {
    if (ruleFlags_[i] == flag) return i;
  }
  return ruleFlags_.size();
}

// The condition is tested on the word before stripping. Stripping "y" and adding "ies" turns
// "party" (5 characters, keep 4) into "parties".
bool CompoundPartExpander::ApplySuffix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const {
  if (word.size() < rule.strip.size()) return false;
  const std::size_t keep = word.size() - rule.strip.size();
  if (keep == 0 && !a_.fullStrip) return false;
  if (word.compare(keep, rule.strip.size(), rule.strip) != 0 || !rule.condition.MatchesEnd(word)) return false;
  out.assign(word, 0, keep);
  out += rule.add;
  return !out.empty();
}

// `out` has to be another string than `word`: it is overwritten with the added text before the
// rest of the word is read.
bool CompoundPartExpander::ApplyPrefix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const {
  if (word.size() < rule.strip.size()) return false;
  const std::size_t keep = word.size() - rule.strip.size();
  if (keep == 0 && !a_.fullStrip) return false;
  if (word.compare(0, rule.strip.size(), rule.strip) != 0 || !rule.condition.MatchesStart(word)) return false;
  out = rule.add;
  out.append(word, rule.strip.size(), std::u32string::npos);
  return !out.empty();
}

// Last place, for a form whose stem has `flags` and whose affix carries
// `cont`: FORCEUCASE stems only in a capitalised word.
unsigned CompoundPartExpander::EndPositions(const FlagSet& flags, const FlagSet& cont) const {
  auto has = [&](Flag f) { return flags.Has(f) || cont.Has(f); };
  if (!has(a_.compoundFlag) && !has(a_.compoundEnd)) return 0;
  return flags.Has(a_.forceUcase) ? kCompoundCapitalisedEnd : kCompoundEnd;
}

void CompoundPartExpander::Expand(const std::u32string& root, const FlagSet& flags, const Emit& emit) const {
  if (flags.Has(a_.forbiddenWord)) return;
  const FlagSet none;
  auto firstPositions = [&](const FlagSet& cont, bool viaSuffix) {
    auto has = [&](Flag f) { return flags.Has(f) || cont.Has(f); };
    unsigned positions = 0;
    // A suffix marked COMPOUNDEND makes no first part through COMPOUNDFLAG.
    const bool anywhere = has(a_.compoundFlag) && !(viaSuffix && cont.Has(a_.compoundEnd));
    if (anywhere || has(a_.compoundBegin)) positions |= kCompoundBegin;
    if (anywhere || has(a_.compoundMiddle)) positions |= kCompoundMiddle;
    return positions;
  };

  // A NEEDAFFIX stem gives no part by itself, but its affixed forms are still made below.
  if (!flags.Has(a_.needAffix)) {
    const unsigned positions = firstPositions(none, false) | EndPositions(flags, none);
    if (positions) emit(root, positions);
  }

  std::u32string first, second, form;
  for (Flag flag : flags.flags()) {
    if (const AffixClass* prefixes = a_.Prefix(flag)) {
      for (const AffixRule& p : prefixes->rules) {
        if (p.cont.Has(a_.compoundForbid) || p.cont.Has(a_.needAffix) || !ApplyPrefix(p, root, first)) continue;
        unsigned positions = firstPositions(p.cont, false);
        if (p.cont.Has(a_.compoundPermit)) positions |= EndPositions(flags, p.cont);
        if (positions) emit(first, positions);
      }
    }
    const AffixClass* suffixes = a_.Suffix(flag);
    if (!suffixes) continue;
    for (const AffixRule& s : suffixes->rules) {
      if (s.cont.Has(a_.compoundForbid) || s.cont.Has(a_.circumfix) || !ApplySuffix(s, root, first)) continue;
      // A NEEDAFFIX suffix gives no part alone, yet a second suffix can still complete it below.
      if (!s.cont.Has(a_.needAffix)) {
        // A suffix only for compounds (a linking s) never ends one.
        unsigned positions = s.cont.Has(a_.onlyInCompound) ? 0 : EndPositions(flags, s.cont);
        if (s.cont.Has(a_.compoundPermit)) positions |= firstPositions(s.cont, true);
        if (positions) emit(first, positions);
        // A first or middle part takes a prefix freely, so also beside
        // such a suffix (un + foo + s in unfoosbar).
        const unsigned inner = s.cross && s.cont.Has(a_.compoundPermit) ? firstPositions(s.cont, true) : 0;
        for (Flag pflag : flags.flags()) {
          const AffixClass* prefixes = inner ? a_.Prefix(pflag) : nullptr;
          if (!prefixes) continue;
          for (const AffixRule& p : prefixes->rules) {
            if (!p.cross || p.cont.Has(a_.compoundForbid) || p.cont.Has(a_.needAffix)) continue;
            // Suffixes marked CIRCUMFIX were skipped above, so this keeps out the prefixes that
            // carry that mark.
            if (p.cont.Has(a_.circumfix) != s.cont.Has(a_.circumfix)) continue;
            if (ApplyPrefix(p, first, form)) emit(form, inner);
          }
        }
      }
      // Last parts also take a second suffix, and a prefix that allows it.
      const unsigned end = EndPositions(flags, s.cont);
      if (end == 0) continue;
      if (!s.cont.Has(a_.onlyInCompound) && !flags.Has(a_.onlyInCompound)) {
        for (Flag next : s.cont.flags()) {
          const AffixClass* outer = a_.Suffix(next);
          if (!outer) continue;
          for (const AffixRule& s2 : outer->rules) {
            // The place comes from the stem and the first suffix; the flags of the second suffix
            // are not consulted.
            if (ApplySuffix(s2, first, second)) emit(second, end);
          }
        }
      }
      if (!s.cross || s.cont.Has(a_.needAffix)) continue;
      for (Flag pflag : flags.flags()) {
        const AffixClass* prefixes = a_.Prefix(pflag);
        if (!prefixes) continue;
        for (const AffixRule& p : prefixes->rules) {
          if (!p.cross || !p.cont.Has(a_.compoundPermit) || p.cont.Has(a_.compoundForbid)) continue;
          if (p.cont.Has(a_.circumfix) != s.cont.Has(a_.circumfix)) continue;
          if (ApplyPrefix(p, first, form)) emit(form, end);
        }
      }
    }
  }
}

// No affix is tried here, so a NEEDAFFIX stem gives nothing. With the list A, B, B a stem carrying
// B is emitted twice, as index 1 and as index 2.
void CompoundPartExpander::ExpandRuleParts(const std::u32string& root, const FlagSet& flags,
                                           const EmitRulePart& emit) const {
  if (flags.Has(a_.forbiddenWord) || flags.Has(a_.needAffix)) return;
  for (std::size_t i = 0; i < ruleFlags_.size(); ++i) {
    if (flags.Has(ruleFlags_[i])) emit(root, i);
  }
}

}  // namespace lexiprobe::hunspell
