#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::hunspell {

// An affix rule's condition: a sequence of positions, each a character, '.'
// (any character), [abc] or [^abc]. A suffix's condition is matched against
// the end of the word it applies to, a prefix's against the start; a word
// shorter than the condition never matches. "." alone matches every word.
class AffixCondition {
 public:
  // False with a reason in `error` for an unclosed bracket.
  static bool Parse(std::u32string_view text, AffixCondition& out, std::string& error);

  bool MatchesStart(std::u32string_view word) const;
  bool MatchesEnd(std::u32string_view word) const;
  std::size_t size() const { return positions_.size(); }

 private:
  struct Position {
    bool any = false;
    bool negated = false;
    std::u32string chars;
    bool Matches(char32_t c) const;
  };
  std::vector<Position> positions_;
};

}  // namespace lexiprobe::hunspell
