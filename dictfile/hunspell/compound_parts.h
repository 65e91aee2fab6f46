#pragma once

#include <functional>
#include <string>

#include "dictfile/hunspell/affix_file.h"

namespace lexiprobe::hunspell {

// Where in a compound a form may stand, as a bit set.
enum CompoundPosition : unsigned {
  kCompoundBegin = 1,
  kCompoundMiddle = 2,
  kCompoundEnd = 4,
  kCompoundCapitalisedEnd = 8,  // last, only when the whole word is capitalised (FORCEUCASE)
};

// The forms of one .dic entry that hunspell's compound check takes as parts:
// with COMPOUNDFLAG anywhere, COMPOUNDBEGIN/MIDDLE/END in their place, the
// flag on the stem or on an affix's continuation. A first or middle part
// takes a prefix freely and a suffix only with COMPOUNDPERMITFLAG (and both,
// when they combine); a last
// part takes suffixes (one, two, or with a prefix) freely and a prefix only
// with COMPOUNDPERMITFLAG. ONLYINCOMPOUND stems and affixes count here,
// COMPOUNDFORBIDFLAG affixes and FORBIDDENWORD entries never. A form may
// come more than once.
//
// With COMPOUNDRULE, the stems that carry a flag a rule names, as the rule
// parts of that flag (its index in RuleFlags()); the flags a
// CHECKCOMPOUNDPATTERN names come after them, with the parts of stems that
// carry them (IsPatternFlag); then one rule part for each flag (or none) a
// pattern's end of "0" names: the parts without a suffix of stems that
// carry it (UnsuffixedFlags, from index RuleFlags().size()).
class CompoundPartExpander {
 public:
  using Emit = std::function<void(const std::u32string& form, unsigned positions)>;
  using EmitRulePart = std::function<void(const std::u32string& form, std::size_t ruleFlag)>;

  explicit CompoundPartExpander(const AffixFile& affixes);
  void Expand(const std::u32string& root, const FlagSet& flags, const Emit& emit) const;
  void ExpandRuleParts(const std::u32string& root, const FlagSet& flags, const EmitRulePart& emit) const;

  // Every flag the COMPOUNDRULE lines name, in order of first use, then
  // those the CHECKCOMPOUNDPATTERN lines name.
  const std::vector<Flag>& RuleFlags() const { return ruleFlags_; }
  bool IsPatternFlag(std::size_t index) const { return index >= compoundRuleFlags_; }
  std::size_t IndexOf(Flag flag) const;
  // kNoFlag for a "0" without a flag.
  const std::vector<Flag>& UnsuffixedFlags() const { return unsuffixedFlags_; }
  std::size_t UnsuffixedIndexOf(Flag flag) const;
  // Rule parts in all: RuleFlags(), then UnsuffixedFlags().
  std::size_t RulePartCount() const { return ruleFlags_.size() + unsuffixedFlags_.size(); }

 private:
  bool ApplySuffix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const;
  bool ApplyPrefix(const AffixRule& rule, const std::u32string& word, std::u32string& out) const;
  unsigned EndPositions(const FlagSet& flags, const FlagSet& cont) const;

  const AffixFile& a_;
  std::vector<Flag> ruleFlags_;
  std::size_t compoundRuleFlags_ = 0;  // those of COMPOUNDRULE, first in ruleFlags_
  std::vector<Flag> unsuffixedFlags_;
};

}  // namespace lexiprobe::hunspell
