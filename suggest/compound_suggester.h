#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suggest/part_words.h"

namespace lexiprobe::suggest {

// A compound near a misspelling, as stored (small letters).
struct CompoundCandidate {
  std::string stored;
  std::uint8_t distance;        // the edits its parts took, added up
  std::uint8_t frequencyClass;  // its rarest part's; 0 when one is not known
  std::uint64_t capitals;       // bit 0 when its first part starts with a capital
  std::uint8_t joints;
  std::uint8_t lastLength;  // of its last part
};

// Compounds of a language's parts that lie near a misspelling: a first part
// near some beginning of it, middle parts near what follows, one after the
// other, and a last part near the rest. Up to two edits in all, so that a
// slip in the first part, at a joint (which either side may take), in a
// middle or in the last part is put right, and so is a compound with a joint
// letter missing or one too many. The parts' rules (which joints, which
// letters at them, which compounds are forbidden) are not judged here: every
// candidate goes to the checker before it is offered.
//
// Bounded per word: each part dictionary is walked once for the beginnings
// and once for the ends, the middle parts from each place a part may start
// (allowing an edit from at most kMaxMiddleWalks places, exactly from the
// others), all the walks within kNodeBudget trie nodes; at most kChainsAt beginnings are
// kept for each place a part may start, and at most kMaxCandidates
// compounds come out, the fewest edits first.
class CompoundSuggester {
 public:
  static constexpr std::size_t kNodeBudget = 60000;
  static constexpr std::size_t kMaxCandidates = 150;
  static constexpr std::size_t kMaxMiddleWalks = 10;
  static constexpr std::size_t kChainsAt = 8;
  static constexpr int kMaxParts = 6;
  static constexpr int kMaxEdits = 2;
  static constexpr std::size_t kMaxStored = 40;

  struct Places {
    std::vector<PartWords*> begin;         // first letter small
    std::vector<PartWords*> beginCapital;  // first letter a capital
    std::vector<PartWords*> middle;
    std::vector<PartWords*> end;
  };
  struct Rules {
    std::size_t minLength = 3;  // bytes a part has at least
    int maxWords = 0;           // parts at most; 0 for any number
  };

  CompoundSuggester(Places places, Rules rules) : places_(std::move(places)), rules_(rules) {}

  // The compounds near `stored` (a misspelling's stored form), replacing
  // what `out` held; fewest edits first.
  void Collect(std::string_view stored, std::vector<CompoundCandidate>& out);

 private:
  struct Part {
    PartWords* words;
    std::uint32_t id;
    std::uint8_t length;  // of the misspelling's piece it stands for
    std::uint8_t distance;
  };
  // The parts that cover the misspelling's first bytes, up to a place.
  struct Chain {
    std::array<Part, kMaxParts> parts;
    std::uint8_t count;
    std::uint8_t distance;
    bool capital;  // the first part starts with a capital
  };
  void Gather(const std::vector<PartWords*>& sources, std::string_view stored, bool atEnd, std::size_t from,
              int maxDistance, std::vector<Part>& parts);
  void Add(std::vector<CompoundCandidate>& out, const Chain& chain, const Part& last);

  Places places_;
  Rules rules_;
  std::size_t min_ = 1;
  std::size_t shortest_ = 1;
  std::size_t budget_ = 0;  // the nodes left for this word's walks
  std::vector<PieceHit> hits_;
  std::vector<Part> found_;
  std::vector<Part> lasts_;
  std::array<std::vector<Chain>, kMaxStored + 1> chainsAt_;
};

}  // namespace lexiprobe::suggest
