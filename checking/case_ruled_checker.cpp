/*
 * Narrows a dictionary's case-blind lookup to the casings its case table allows. Probe asks the
 * dictionary first and then puts a found word, with its line of spellings, to CaseAllows;
 * CasingsFor uses the same line to offer casings for a word refused. Working strings are members
 * that the next call overwrites, so calls on one object must not overlap.
 */
#include "checking/case_ruled_checker.h"

#include <algorithm>

#include "checking/case_rules.h"
#include "text/cp1252_case.h"

namespace lexiprobe::checking {

namespace {

// Capitals the plug-in's normalisation does not lower (Mac Roman has no
// Š, Ž, Ð, Ý or Þ): the table knows their words, so they are looked up in
// small letters too.
bool HasUnfoldedCapital(std::string_view word) {
  for (unsigned char c : word) {
    if (c == 0x8A || c == 0x8E || c == 0xD0 || c == 0xDD || c == 0xDE) return true;
  }
  return false;
}

}  // namespace

int CaseRuledChecker::Probe(std::string_view word) {
  if (!table_.ignored().empty() && word.find_first_of(table_.ignored()) != std::string_view::npos) {
    stripped_.clear();
    for (char c : word) {
      if (table_.ignored().find(c) == std::string::npos) stripped_.push_back(c);
    }
    // The word now points into stripped_, which must stay unchanged until the answer is made.
    word = stripped_;
    if (word.empty()) return kNoAnswer;
  }
  if (word.size() == 1 && table_.listsLetters()) return LetterAnswer(word);
  int answer = folded_.Probe(word);
  // Only the lookup uses small letters; CaseAllows below still judges the word as it was written.
  if (answer == kNotFound && !folding_ && HasUnfoldedCapital(word)) {
    lowered_ = text::Cp1252Lowered(word);
    answer = folded_.Probe(lowered_);
  }
  if (answer != kFound || folding_) return answer;
  return CaseAllows(word, LineFor(word), table_.checkSharps()) ? kFound : kNotFound;
}

int CaseRuledChecker::LetterAnswer(std::string_view letter) {
  // The spellings of this letter among the lists' words of one letter.
  const unsigned char small = text::Cp1252SmallOf(static_cast<unsigned char>(letter[0]));
  letterLine_.clear();
  bool taken = false;  // some spelling is not forbidden
  std::string_view all = table_.letters();
  while (!all.empty()) {
    const std::size_t end = std::min(all.find(' '), all.size());
    const std::string_view spelling = all.substr(0, end);
    // The last spelling has no space after it, so the step is capped: "a I" drops two bytes, then
    // one.
    all.remove_prefix(std::min(end + 1, all.size()));
    // The letter is compared at the end because a forbidden mark may stand before it.
    if (spelling.empty() || text::Cp1252SmallOf(static_cast<unsigned char>(spelling.back())) != small) continue;
    taken = taken || spelling[0] != dictfile::CaseTable::kForbidden;
    if (!letterLine_.empty()) letterLine_ += ' ';
    letterLine_ += spelling;
  }
  // A letter that is unlisted, or listed only as forbidden, is not found even when every casing is
  // taken.
  if (!taken) return kNotFound;
  if (folding_) return kFound;
  return CaseAllows(letter, letterLine_, table_.checkSharps()) ? kFound : kNotFound;
}

void CaseRuledChecker::CasingsFor(std::string_view word, std::vector<std::string>& out) {
  out.clear();
  if (folding_) return;
  const bool held =
      folded_.Probe(word) == kFound || (HasUnfoldedCapital(word) && folded_.Probe(text::Cp1252Lowered(word)) == kFound);
  if (!held) return;
  const std::string_view line = LineFor(word);
  // The word is already right as written, so `out` stays empty.
  if (CaseAllows(word, line, table_.checkSharps())) return;
  AllowedCasings(word, line, table_.checkSharps(), out);
}

std::string_view CaseRuledChecker::LineFor(std::string_view word) {
  const std::string lowered = text::Cp1252Lowered(word);
  const std::string_view line = table_.Find(lowered);
  if (!line.empty()) return line;
  // Kept in a member because the view returned points into it, valid until the next such call.
  elidedLine_ = table_.ElidedCapitals(lowered);
  return elidedLine_;
}

void CaseRuledChecker::Reload() {
  if (tablePath_.empty()) return;
  // Loaded into a local first, so a Load that throws leaves the old table and folding_ in force.
  dictfile::CaseTable table;
  const bool loaded = table.Load(tablePath_);
  table_ = loaded ? std::move(table) : dictfile::CaseTable();
  folding_ = !loaded || !caseRules_;
}

}  // namespace lexiprobe::checking
