/*
 * Classifies a word's capitals and writes another word in the same pattern, using one letter
 * mapping for both. The mapping covers ASCII, the accented Latin-1 letters and four pairs outside
 * that block; other characters come back unchanged.
 */
#include "suggest/case_pattern.h"

namespace lexiprobe::suggest {

char32_t UpperLetter(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // Capitals lie 32 below here too: é, 0xE9, becomes 0xC9. The division sign 0xF7 sits among the
  // letters and is skipped.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  switch (c) {
    case 0xFF: return 0x178;   // ÿ
    case 0x161: return 0x160;  // š
    case 0x17E: return 0x17D;  // ž
    case 0x153: return 0x152;  // œ
    default: return c;
  }
}

bool IsUpperLetter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x178 || c == 0x160 || c == 0x17D ||
         c == 0x152;
}

namespace {

bool IsLowerLetter(char32_t c) { return UpperLetter(c) != c || c == 0xDF; }

}  // namespace

CasePattern CasePatternOf(const char32_t* begin, const char32_t* end) {
  std::size_t letters = 0, upper = 0;
  bool firstUpper = false;
  for (const char32_t* c = begin; c != end; ++c) {
    if (IsUpperLetter(*c)) {
      if (letters == 0) firstUpper = true;
      ++upper;
      ++letters;
    } else if (IsLowerLetter(*c) && *c != 0xDF) {
      // ß has no capital: a word in capitals keeps it (STRAßE).
      ++letters;
    }
  }
  // A single capital is not enough for kUpper: "A" is kCapitalised, while "tEH" falls to kLower.
  if (letters >= 2 && upper == letters) return CasePattern::kUpper;
  return firstUpper ? CasePattern::kCapitalised : CasePattern::kLower;
}

std::u32string ApplyCasePattern(const std::u32string& word, CasePattern pattern) {
  std::u32string out = word;
  if (pattern == CasePattern::kUpper) {
    for (char32_t& c : out) c = UpperLetter(c);
  } else if (pattern == CasePattern::kCapitalised) {
    // Characters that are not letters are passed over, so "'the" becomes "'The".
    for (char32_t& c : out) {
      if (IsLowerLetter(c) || IsUpperLetter(c)) {
        c = UpperLetter(c);
        break;
      }
    }
  }
  return out;
}

}  // namespace lexiprobe::suggest
