#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexiprobe::checking {

// Which casings of a word its dictionary's spellings allow, as hunspell
// decides it (the dictionary folds case; its case table keeps how the lists
// spell each word, see dictfile/case_table.h):
// - a word in small letters, or of mixed case (hOuse, McDonald), only as
//   spelled;
// - a capitalised word (one capital, the first letter) as spelled, or when
//   the word is spelled in small letters and not KEEPCASE;
// - a word in capitals as spelled, or when some spelling that does not keep
//   its case has these letters (monday, Monday, McDonald all allow MCDONALD
//   and MONDAY), or an elided head and a capitalised rest (sant'Elia).
// A forbidden spelling is never taken, nor a word in capitals whose
// capitalised form is forbidden. `spellings` is the word's line from the
// table (empty: the word is spelled in small letters alone).
bool CaseAllows(std::string_view cp1252, std::string_view spellings, bool checkSharps);

// The spellings a word written in a case its dictionary does not allow may
// take instead, best first: the word's own spellings in its pattern where
// that is allowed (nasa → NASA, monday → Monday, PARIS stays as it is
// allowed). Only spellings CaseAllows takes.
void AllowedCasings(std::string_view cp1252, std::string_view spellings, bool checkSharps,
                    std::vector<std::string>& out);

}  // namespace lexiprobe::checking
