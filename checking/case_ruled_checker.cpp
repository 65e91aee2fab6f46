#include "checking/case_ruled_checker.h"

#include "checking/case_rules.h"
#include "text/cp1252_case.h"

namespace lexiprobe::checking {

int CaseRuledChecker::Probe(std::string_view word) {
  if (!table_.ignored().empty() && word.find_first_of(table_.ignored()) != std::string_view::npos) {
    stripped_.clear();
    for (char c : word) {
      if (table_.ignored().find(c) == std::string::npos) stripped_.push_back(c);
    }
    word = stripped_;
    if (word.empty()) return kNoAnswer;
  }
  const int answer = folded_.Probe(word);
  if (answer != kFound || folding_) return answer;
  return CaseAllows(word, table_.Find(text::Cp1252Lowered(word)), table_.checkSharps()) ? kFound : kNotFound;
}

void CaseRuledChecker::CasingsFor(std::string_view word, std::vector<std::string>& out) {
  out.clear();
  if (folding_ || folded_.Probe(word) != kFound) return;
  const std::string_view line = table_.Find(text::Cp1252Lowered(word));
  if (CaseAllows(word, line, table_.checkSharps())) return;
  AllowedCasings(word, line, table_.checkSharps(), out);
}

void CaseRuledChecker::Reload() {
  dictfile::CaseTable table;
  const bool loaded = table.Load(tablePath_);
  table_ = loaded ? std::move(table) : dictfile::CaseTable();
  folding_ = !loaded || !caseRules_;
}

}  // namespace lexiprobe::checking
