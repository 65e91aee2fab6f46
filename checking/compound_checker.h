#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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
// checkTriple, no forbidden joint, no forbidden word); or parts that follow
// a COMPOUNDRULE; and none that a replacement the manifest lists turns into
// a word of the main dictionary (CHECKCOMPOUNDREP). A simplified compound
// (CHECKCOMPOUNDPATTERN's replacement) is one whose last joint is written
// with the replacement: taken as the compound written out, that joint
// exempt from the patterns, as hunspell takes it only at the last joint.
//
// Case as hunspell takes it: a word in small letters has parts that start
// with small letters; a capitalised or all-capital word may also begin with
// a part that starts with a capital, its later parts starting small; a
// capital inside a word of mixed case starts a part that starts with one.
// An end-of-capitalised part ends only a word that starts with a capital.
//
// The work is bounded by the word's length, whatever the parts: a word of
// n bytes has n(n+1)/2 places for a part, each looked up at most once per
// part file, and each part is reached once from the parts before it (never
// a split enumerated): O(n²) lookups and O(n³) steps a word.
class CompoundChecker : public WordChecker {
 public:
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
    WordChecker* main = nullptr;      // the language's own dictionary, for the replacements
    std::vector<WordChecker*> rules;  // by rule-part number

    // Each place's file from `file`, given its number as the build writes
    // it (dictfile::CompoundPartFile), the rule parts 0 to ruleParts - 1;
    // main left null.
    static Parts Of(const std::function<WordChecker*(int part)>& file, int ruleParts);
  };

  // `dictionary`: the main dictionary as the user named it.
  CompoundChecker(std::string dictionary, dictfile::CompoundManifest manifest, Parts parts);
  // 1 a compound, 0 not; -1 for a word of one byte (the plug-in's no answer).
  // kFailed when a part file could not be read and no compound was found
  // without it: name(), file() and failure() then tell which and why.
  int Probe(std::string_view cp1252Word) override;
  std::string name() const override;
  std::string file() const override;
  std::string failure() const override;

 private:
  enum Place { kFirst, kMiddle, kLast };
  bool Holds(WordChecker* checker, int kind, std::size_t start, std::size_t end);
  bool PartAt(Place place, std::size_t start, std::size_t end);
  // `patterns` false: the joint a simplified compound writes out, which no
  // pattern forbids.
  bool JointAllowed(std::size_t at, bool patterns = true) const;
  // The word as judged: its bytes, and their case view.
  void Take(std::string_view word);
  // [start, end) held by rule-part file `part` (any part when -1).
  bool PartHolds(int part, std::size_t start, std::size_t end);
  bool Repeats(std::size_t start, std::size_t end, std::size_t previousStart, std::size_t previousEnd) const;
  // The joint between the parts [ps, pe) and [ns, ne) by the flagged
  // CHECKCOMPOUNDPATTERNs.
  bool FlaggedJointAllowed(std::size_t ps, std::size_t pe, std::size_t ns, std::size_t ne);
  // With `simplified`, the last part starts at `lastJoint`, joined to the
  // part before it as `simplified` says.
  bool JoinedByFlags(std::size_t lastJoint = 0,
                     const dictfile::CompoundManifest::SimplifiedJoint* simplified = nullptr);
  bool SimplifiedCompound();
  bool FollowsRule(const std::vector<std::pair<int, char>>& rule);
  bool ReplacementMakesAWord();

  std::string dictionary_;
  dictfile::CompoundManifest manifest_;
  Parts parts_;
  std::string word_;
  std::string caseView_;  // the word as its joints are judged: as hunspell retries it in small letters
  bool capitalised_ = false;
  bool allCapitals_ = false;
  WordChecker* failedPart_ = nullptr;  // the last part file that could not be read, for this word
  // Lookups made for this word, by part file and place.
  std::unordered_map<std::uint32_t, bool> known_;
  // JoinedByFlags: for each part [start, end), the fewest parts that reach
  // its end with it last (0: none), at start * (n + 1) + end.
  std::vector<std::size_t> fewest_;
  // FollowsRule: which (position, rule element) pairs are reached.
  std::vector<std::uint8_t> reached_;
};

}  // namespace lexiprobe::checking
