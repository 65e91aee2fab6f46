#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "checking/word_checker.h"
#include "dictfile/case_table.h"

namespace lexiprobe::checking {

// A dictionary whose answers are held to the casings its lists allow: the
// plug-in's folded lookup first, then the case table built beside the
// dictionary (see CaseAllows). Not found, misspelled or failed answers pass
// through unchanged. A word of one letter, for which the plug-in has no
// answer, is found when the table lists it in a casing that allows it. A
// word is looked up without the characters the table's IGNORE names, as
// its words were stored.
class CaseRuledChecker : public WordChecker {
 public:
  // `folded`: the dictionary itself (not owned); `table` its case table,
  // read from `tablePath` (empty: made in memory, never read again).
  // With `caseRules` false every casing is taken (IGNORE still applies).
  CaseRuledChecker(WordChecker& folded, dictfile::CaseTable table, std::string tablePath, bool caseRules = true)
      : folded_(folded),
        table_(std::move(table)),
        tablePath_(std::move(tablePath)),
        folding_(!caseRules),
        caseRules_(caseRules) {}

  int Probe(std::string_view cp1252Word) override;
  std::string name() const override { return folded_.name(); }
  std::string file() const override { return folded_.file(); }
  std::string failure() const override { return folded_.failure(); }
  bool storesElisions() const override { return table_.storesElisions(); }
  bool checksSharpS() const override { return table_.checkSharps(); }
  bool MayHaveDropped(std::string_view word) const override { return table_.InFullSlot(word); }

  // For a word the dictionary holds in another case only, the casings it
  // allows, best first (monday → Monday); none for any other word.
  void CasingsFor(std::string_view cp1252Word, std::vector<std::string>& out);
  // Reads the table again, after the dictionary was replaced; without one
  // now, every casing is taken. A table made in memory stays. Throws InputError for a table that is not one.
  void Reload();

 private:
  WordChecker& folded_;
  dictfile::CaseTable table_;
  std::string tablePath_;
  bool folding_ = false;  // every casing taken: asked so, or the table went with the old dictionary
  bool caseRules_ = true;
  // The word's spellings: its table line, or those an elided word without
  // one has.
  std::string_view LineFor(std::string_view word);
  // A word of one letter, which the dictionary cannot hold: judged by the
  // table's list of them.
  int LetterAnswer(std::string_view letter);

  std::string stripped_;
  std::string lowered_;
  std::string elidedLine_;
  std::string letterLine_;  // LetterAnswer's spellings, kept so a check allocates nothing once warm
};

}  // namespace lexiprobe::checking
