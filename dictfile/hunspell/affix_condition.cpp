/*
 * Turns the condition text of an affix rule into a list of positions and tests a word against it,
 * one character per position. Parse must fill the object first, since both matchers only walk that
 * list from the word's start or end.
 */
#include "dictfile/hunspell/affix_condition.h"

namespace lexiprobe::hunspell {

bool AffixCondition::Position::Matches(char32_t c) const {
  if (any) return true;
  const bool listed = chars.find(c) != std::u32string::npos;
  // For [^ab] and 'c', listed is false and negated true, so the position matches; for 'a' both are
  // true and it does not.
  return listed != negated;
}

bool AffixCondition::Parse(std::u32string_view text, AffixCondition& out, std::string& error) {
  out.positions_.clear();
  // No positions are stored, so both matchers accept any word, the empty one too.
  if (text == U".") return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    Position position;
    if (text[i] == U'.') {
      position.any = true;
    } else if (text[i] == U'[') {
      const std::size_t close = text.find(U']', i + 1);
      if (close == std::u32string_view::npos) {
        error = "condition has '[' without ']'";
        return false;
      }
      std::u32string_view inside = text.substr(i + 1, close - i - 1);
      if (!inside.empty() && inside.front() == U'^') {
        position.negated = true;
        inside.remove_prefix(1);
      }
      position.chars = std::u32string(inside.begin(), inside.end());
      // The loop's own increment then steps past the bracket.
      i = close;
    } else {
      position.chars.assign(1, text[i]);
    }
    out.positions_.push_back(std::move(position));
  }
  return true;
}

bool AffixCondition::MatchesStart(std::u32string_view word) const {
  if (word.size() < positions_.size()) return false;
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    if (!positions_[i].Matches(word[i])) return false;
  }
  return true;
}

bool AffixCondition::MatchesEnd(std::u32string_view word) const {
  if (word.size() < positions_.size()) return false;
  // The size check above keeps this from wrapping: five characters and two positions give 3, so
  // word[3] and word[4] are tested.
  const std::size_t offset = word.size() - positions_.size();
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    if (!positions_[i].Matches(word[offset + i])) return false;
  }
  return true;
}

}  // namespace lexiprobe::hunspell
