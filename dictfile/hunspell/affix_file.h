#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dictfile/hunspell/affix_rule.h"
#include "dictfile/hunspell/conversion_table.h"
#include "dictfile/hunspell/flag_set.h"
#include "dictfile/hunspell/source_charset.h"

namespace lexiprobe::hunspell {

// One COMPOUNDRULE: flags, each one to be met once, or with '*' any number
// of times, or with '?' at most once.
struct CompoundRulePart {
  Flag flag = kNoFlag;
  char repeat = 0;  // 0, '*' or '?'
};
using CompoundRule = std::vector<CompoundRulePart>;

// A CHECKCOMPOUNDPATTERN line: no compound where one part ends with `end`
// and the next begins with `begin` (each part, when a flag is given, also
// carrying that flag). An end of "0" is a part without a suffix: one that
// ends with its stem (`endUnsuffixed`, `end` empty); a begin of "0" is the
// digit, as hunspell reads it.
struct CompoundPattern {
  std::u32string end;
  bool endUnsuffixed = false;
  Flag endFlag = kNoFlag;
  std::u32string begin;
  Flag beginFlag = kNoFlag;
  std::u32string replacement;
};

// What an .aff file says, in the terms the expander and the compound
// checker need. Options that only steer suggestions are not kept.
struct AffixFile {
  Charset charset = Charset::kIso8859_1;
  FlagMode flagMode = FlagMode::kChar;
  std::vector<FlagSet> aliases;  // AF lines; the .dic and continuations name them from 1
  std::vector<AffixClass> classes;
  std::unordered_map<Flag, std::size_t> prefixes;  // flag -> index in classes
  std::unordered_map<Flag, std::size_t> suffixes;

  Flag needAffix = kNoFlag;
  Flag forbiddenWord = kNoFlag;
  Flag onlyInCompound = kNoFlag;
  Flag circumfix = kNoFlag;
  Flag keepCase = kNoFlag;
  Flag compoundFlag = kNoFlag;
  Flag compoundBegin = kNoFlag;
  Flag compoundMiddle = kNoFlag;
  Flag compoundEnd = kNoFlag;
  Flag compoundPermit = kNoFlag;
  Flag compoundForbid = kNoFlag;
  Flag compoundRoot = kNoFlag;
  Flag forceUcase = kNoFlag;

  bool fullStrip = false;
  bool complexPrefixes = false;
  bool checkCompoundDup = false;
  bool checkCompoundCase = false;
  bool checkCompoundTriple = false;
  bool simplifiedTriple = false;
  bool checkCompoundRep = false;
  bool checkSharps = false;
  int compoundMin = 3;
  int compoundWordMax = 0;  // 0: no limit
  std::vector<CompoundRule> compoundRules;
  std::vector<CompoundPattern> compoundPatterns;
  // The REP lines that may apply anywhere in a word (not anchored with ^
  // or $), which CHECKCOMPOUNDREP uses: no compound that one of them turns
  // into a word.
  std::vector<std::pair<std::u32string, std::u32string>> replacements;

  ConversionTable inputConversion;   // ICONV
  ConversionTable outputConversion;  // OCONV
  std::u32string ignore;             // IGNORE: characters taken out of words
  std::string language;              // LANG

  // Lines hunspell reads past but that are suspect, "line N: what".
  std::vector<std::string> warnings;

  // A .dic flag field or an affix's continuation field: the flags, or the
  // AF line its number names. False with a reason in `error`.
  bool DecodeFlagField(std::string_view raw, FlagSet& out, std::string& error) const;
  // The same field as hunspell takes it when it does not decode.
  FlagSet SalvageFlagField(std::string_view raw) const;

  const AffixClass* Prefix(Flag flag) const;
  const AffixClass* Suffix(Flag flag) const;
  bool AllowsCompounds() const { return compoundFlag != kNoFlag || compoundBegin != kNoFlag || !compoundRules.empty(); }
};

// Reads an .aff file; SourceError names `name` and the line of a fault.
AffixFile ReadAffixFile(std::istream& in, const std::string& name);

}  // namespace lexiprobe::hunspell
