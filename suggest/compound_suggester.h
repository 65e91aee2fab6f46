#pragma once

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
};

// Compounds of a language's parts that lie near a misspelling: a first part
// near some beginning of it, a last part near the rest, and for three parts
// a middle part near what lies between. Up to two edits in all (one for
// three parts), so that a
// slip in the first part, at the joint (which either side may take) or in
// the last part is put right, and a compound with a joint letter missing or
// one too many. The parts' rules (which joints, which letters at them, which
// compounds are forbidden) are not judged here: every candidate goes to the
// checker before it is offered.
//
// Bounded per word: each part dictionary is walked once for the beginnings
// and once for the ends within a node budget, at most kMaxMiddlePieces pieces
// are looked up in the middle parts, and at most kMaxCandidates compounds
// come out, the fewest edits first.
class CompoundSuggester {
 public:
  static constexpr std::size_t kMaxCandidates = 150;
  static constexpr std::size_t kMaxMiddlePieces = 12;
  static constexpr int kMaxEdits = 2;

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
    bool capital;
  };
  void Add(std::vector<CompoundCandidate>& out, const Part* parts, std::size_t count, int distance);

  Places places_;
  Rules rules_;
  std::vector<PieceHit> hits_;
  std::vector<Part> firsts_;
  std::vector<Part> lasts_;
  std::vector<Part> middles_;
};

}  // namespace lexiprobe::suggest
