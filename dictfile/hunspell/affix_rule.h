#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "dictfile/hunspell/affix_condition.h"
#include "dictfile/hunspell/flag_set.h"

namespace lexiprobe::hunspell {

// One PFX or SFX line: strip `strip` from the word's start (prefix) or end
// (suffix), add `add`, when the word meets the condition. `cont` are the
// continuation flags written after the added text ("s/AB"). `cross`: the
// rule combines with affixes of the other kind that allow it too (the Y of
// its header line).
struct AffixRule {
  std::u32string strip;
  std::u32string add;
  AffixCondition condition;
  FlagSet cont;
  bool cross = false;
  std::size_t line = 0;
};

// All the rules one flag names (a flag defined twice has the rules of both).
struct AffixClass {
  Flag flag = kNoFlag;
  bool prefix = false;
  std::vector<AffixRule> rules;
};

}  // namespace lexiprobe::hunspell
