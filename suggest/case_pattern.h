#pragma once

#include <string>

namespace lexiprobe::suggest {

// How a misspelled word is capitalised, so suggestions come back the same
// way: teh → the, Teh → The, TEH → THE.
enum class CasePattern { kLower, kCapitalised, kUpper };

CasePattern CasePatternOf(const char32_t* begin, const char32_t* end);

// `word` (small letters) written in `pattern`. Letters without a capital
// that Windows-1252 can hold (ß) stay as they are.
std::u32string ApplyCasePattern(const std::u32string& word, CasePattern pattern);

char32_t UpperLetter(char32_t c);
bool IsUpperLetter(char32_t c);

}  // namespace lexiprobe::suggest
