#include "checking/case_ruled_checker.h"

#include "checking/case_rules.h"
#include "text/cp1252_case.h"

namespace lexiprobe::checking {

int CaseRuledChecker::Probe(std::string_view word) {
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
  folding_ = !table.Load(tablePath_);
  if (!folding_) table_ = std::move(table);
}

}  // namespace lexiprobe::checking
