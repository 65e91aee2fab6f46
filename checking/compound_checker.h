#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "checking/word_checker.h"
#include "dictfile/compound_manifest.h"

namespace lexiprobe::checking {

// A word no dictionary holds, taken as a compound of parts that the part
// dictionaries hold, each looked up through its own checker (the plug-in):
// a first part, any middle parts, and a last part, each at least
// minLength bytes, as hunspell joins them (at most maxWords parts, no part
// twice in a row with checkDuplicates, no capital or caseless character at
// a joint with checkCase, no three equal letters across one with
// checkTriple, no forbidden joint, none a flagged pattern forbids between
// parts that carry its flags, no forbidden word); or parts that follow
// a COMPOUNDRULE; and none that a replacement the manifest lists turns into
// a word of the main dictionary (CHECKCOMPOUNDREP).
//
// Case as hunspell takes it: a word in small letters has parts that start
// with small letters; a capitalised or all-capital word may also begin with
// a part that starts with a capital, its later parts starting small; a
// capital inside a word of mixed case starts a part that starts with one.
// An end-of-capitalised part ends only a word that starts with a capital.
// Lookups are remembered for the word and bounded, so that no word costs
// more than kMaxLookups.
class CompoundChecker : public WordChecker {
 public:
  static constexpr int kMaxLookups = 4000;

  // Each place's parts by the case of their first letter; any may be null.
  struct Parts {
    WordChecker* begin = nullptr;
    WordChecker* beginCapital = nullptr;
    WordChecker* middle = nullptr;
    WordChecker* middleCapital = nullptr;
    WordChecker* end = nullptr;
    WordChecker* endCapital = nullptr;
    WordChecker* endOfCapitalised = nullptr;
    WordChecker* forbidden = nullptr;
    WordChecker* main = nullptr;  // the language's own dictionary, for the replacements
    std::vector<WordChecker*> rules;  // by rule-part number
  };

  // `dictionary`: the main dictionary as the user named it.
  CompoundChecker(std::string dictionary, dictfile::CompoundManifest manifest, Parts parts);
  // 1 a compound, 0 not; -1 for a word of one byte (the plug-in's no answer).
  // A part file that cannot be read holds no part.
  int Probe(std::string_view cp1252Word) override;
  std::string name() const override { return dictionary_ + " (compounds)"; }

 private:
  bool Holds(WordChecker* checker, int kind, std::size_t start, std::size_t end);
  enum Place { kFirst, kMiddle, kLast };
  bool PartAt(Place place, std::size_t start, std::size_t end);
  bool JointAllowed(std::size_t at) const;
  // The joint between the parts [ps, pe) and [ns, ne) by the flagged
  // CHECKCOMPOUNDPATTERNs.
  bool FlaggedJointAllowed(std::size_t ps, std::size_t pe, std::size_t ns, std::size_t ne);
  bool Split(std::size_t start, int index, std::size_t previousStart, std::size_t previousEnd);
  bool ReplacementMakesAWord();
  bool FollowsRule(std::size_t start, const std::vector<std::pair<int, char>>& rule, std::size_t at);

  std::string dictionary_;
  dictfile::CompoundManifest manifest_;
  Parts parts_;
  std::string word_;
  std::string caseView_;  // the word as its joints are judged: as hunspell retries it in small letters
  bool capitalised_ = false;
  bool allCapitals_ = false;
  int lookups_ = 0;
  std::map<std::tuple<int, std::size_t, std::size_t>, bool> known_;
};

}  // namespace lexiprobe::checking
