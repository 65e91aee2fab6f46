#include "checking/case_ruled_checker.h"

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
    word = stripped_;
    if (word.empty()) return kNoAnswer;
  }
  int answer = folded_.Probe(word);
  if (answer == kNotFound && !folding_ && HasUnfoldedCapital(word)) {
    lowered_ = text::Cp1252Lowered(word);
    answer = folded_.Probe(lowered_);
  }
  if (answer != kFound || folding_) return answer;
  return CaseAllows(word, LineFor(word), table_.checkSharps()) ? kFound : kNotFound;
}

void CaseRuledChecker::CasingsFor(std::string_view word, std::vector<std::string>& out) {
  out.clear();
  if (folding_) return;
  const bool held =
      folded_.Probe(word) == kFound || (HasUnfoldedCapital(word) && folded_.Probe(text::Cp1252Lowered(word)) == kFound);
  if (!held) return;
  const std::string_view line = LineFor(word);
  if (CaseAllows(word, line, table_.checkSharps())) return;
  AllowedCasings(word, line, table_.checkSharps(), out);
}

std::string_view CaseRuledChecker::LineFor(std::string_view word) {
  const std::string lowered = text::Cp1252Lowered(word);
  const std::string_view line = table_.Find(lowered);
  if (!line.empty()) return line;
  elidedLine_ = table_.ElidedCapitals(lowered);
  return elidedLine_;
}

void CaseRuledChecker::Reload() {
  if (tablePath_.empty()) return;
  dictfile::CaseTable table;
  const bool loaded = table.Load(tablePath_);
  table_ = loaded ? std::move(table) : dictfile::CaseTable();
  folding_ = !loaded || !caseRules_;
}

}  // namespace lexiprobe::checking
