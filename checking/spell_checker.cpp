#include "checking/spell_checker.h"

#include "dictfile/stored_bytes.h"
#include "dictformat/layout.h"

namespace lexiprobe::cli {

Verdict SpellChecker::Check(const std::optional<std::string>& cp1252, VerdictReason* reason) {
  VerdictReason why = VerdictReason::kNotFound;
  Verdict verdict = Verdict::kMisspelled;
  if (!cp1252) {
    why = VerdictReason::kNotCp1252;
  } else if (cp1252->size() > kMaxLookupLength) {
    why = VerdictReason::kTooLong;
  } else if (!accepted_.empty() && accepted_.count(NormaliseScriptWord(*cp1252))) {
    why = VerdictReason::kAccepted;
    verdict = Verdict::kCorrect;
  } else {
    bool answered = false;
    for (WordChecker* checker : checkers_) {
      const int answer = checker->Probe(*cp1252);
      if (answer == 1) {
        why = VerdictReason::kFound;
        verdict = Verdict::kCorrect;
        break;
      }
      answered = answered || answer == 0;
    }
    if (verdict == Verdict::kMisspelled && !answered) {
      why = VerdictReason::kNoAnswer;
      verdict = Verdict::kCorrect;
    }
  }
  if (reason) *reason = why;
  return verdict;
}

void SpellChecker::Accept(std::string_view cp1252) { accepted_.insert(NormaliseScriptWord(cp1252)); }

}  // namespace lexiprobe::cli
