#include "checking/case_rules.h"

#include "dictfile/case_table.h"
#include "text/cp1252_case.h"

namespace lexiprobe::checking {

namespace {

using dictfile::CaseTable;

// hunspell's kinds of casing; a character without case (digit, apostrophe,
// ß) counts towards capitals alone.
enum class CaseKind { kSmall, kCapitalised, kCapitals, kMixedCapitalised, kMixed };

CaseKind KindOf(std::string_view word) {
  std::size_t capitals = 0, caseless = 0;
  for (unsigned char c : word) {
    if (text::IsCp1252Capital(c)) {
      ++capitals;
    } else if (!text::IsCp1252Small(c)) {
      ++caseless;
    }
  }
  const bool firstCapital = !word.empty() && text::IsCp1252Capital(static_cast<unsigned char>(word[0]));
  if (capitals == 0) return CaseKind::kSmall;
  if (capitals == 1 && firstCapital) return CaseKind::kCapitalised;
  if (capitals + caseless == word.size()) return CaseKind::kCapitals;
  return firstCapital ? CaseKind::kMixedCapitalised : CaseKind::kMixed;
}

std::string Capitalised(std::string_view small) {
  std::string out(small);
  if (!out.empty()) out[0] = static_cast<char>(text::Cp1252CapitalOf(static_cast<unsigned char>(out[0])));
  return out;
}

struct Spelling {
  std::string_view bytes;
  char mark = '\0';
};

// The spellings of a table line, one at a time; a word without a line is
// spelled in small letters alone.
class Spellings {
 public:
  Spellings(std::string_view line, std::string_view word) : line_(line) {
    if (line_.empty()) {
      small_ = text::Cp1252Lowered(word);
      line_ = small_;
    }
  }
  bool Next(Spelling& s) {
    if (at_ >= line_.size()) return false;
    std::size_t end = line_.find(' ', at_);
    if (end == std::string_view::npos) end = line_.size();
    std::string_view token = line_.substr(at_, end - at_);
    at_ = end + 1;
    s.mark = '\0';
    if (!token.empty() && (token[0] == CaseTable::kKeepsCase || token[0] == CaseTable::kForbidden)) {
      s.mark = token[0];
      token.remove_prefix(1);
    }
    s.bytes = token;
    return true;
  }

 private:
  std::string_view line_;
  std::string small_;
  std::size_t at_ = 0;
};

// How a spelling is held: 0 absent, else the mark bits below.
constexpr int kPlain = 1, kKept = 2, kBanned = 4;

int Held(std::string_view line, std::string_view word, std::string_view spelling) {
  Spellings all(line, word);
  Spelling s;
  int held = 0;
  while (all.Next(s)) {
    if (s.bytes != spelling) continue;
    held |= s.mark == CaseTable::kForbidden ? kBanned : s.mark == CaseTable::kKeepsCase ? kKept : kPlain;
  }
  return held;
}

bool HasSharpS(std::string_view word) { return word.find('\xDF') != std::string_view::npos; }

}  // namespace

bool CaseAllows(std::string_view word, std::string_view line, bool checkSharps) {
  const int exact = Held(line, word, word);
  if (exact & kBanned) return false;
  const CaseKind kind = KindOf(word);
  if (kind == CaseKind::kSmall || kind == CaseKind::kMixed || kind == CaseKind::kMixedCapitalised) return exact != 0;
  if (kind == CaseKind::kCapitalised) {
    if (exact != 0) return true;
    const std::string small = text::Cp1252Lowered(word);
    const int held = Held(line, word, small);
    if (held & kBanned) return false;
    // KEEPCASE holds, but CHECKSHARPS lets a word with ß be capitalised.
    return (held & kPlain) || ((held & kKept) && checkSharps && HasSharpS(small));
  }
  // In capitals.
  if (exact != 0) return true;
  const std::string small = text::Cp1252Lowered(word);
  const std::size_t apostrophe = small.find('\'');
  if (apostrophe != std::string::npos && apostrophe + 1 < small.size()) {
    // An elided head with a capitalised rest: SANT'ELIA as sant'Elia or Sant'Elia.
    std::string elided = small.substr(0, apostrophe + 1) + Capitalised(small.substr(apostrophe + 1));
    int held = Held(line, word, elided);
    if (held & (kPlain | kKept)) return true;
    held = Held(line, word, Capitalised(elided));
    if (held & (kPlain | kKept)) return true;
  }
  const std::string capitalised = Capitalised(small);
  int held = Held(line, word, capitalised);
  if (held & kBanned) return false;
  if (held & kPlain) return true;
  // A spelling of mixed case stands for its capitals too, unless it keeps
  // its case.
  Spellings all(line, word);
  Spelling s;
  while (all.Next(s)) {
    if (s.mark != '\0') continue;
    const CaseKind spelled = KindOf(s.bytes);
    if (spelled == CaseKind::kMixed || spelled == CaseKind::kMixedCapitalised) return true;
  }
  held = Held(line, word, small);
  return (held & kPlain) != 0;
}

void AllowedCasings(std::string_view word, std::string_view line, bool checkSharps, std::vector<std::string>& out) {
  out.clear();
  auto offer = [&](std::string candidate) {
    if (candidate == word || !CaseAllows(candidate, line, checkSharps)) return;
    for (const std::string& seen : out) {
      if (seen == candidate) return;
    }
    out.push_back(std::move(candidate));
  };
  const CaseKind kind = KindOf(word);
  Spellings all(line, word);
  Spelling s;
  // The word's own pattern first (NASA's as NASA'S for a word in capitals),
  // then each spelling as the list has it.
  while (all.Next(s)) {
    if (s.mark == CaseTable::kForbidden) continue;
    if (kind == CaseKind::kCapitals) offer(text::Cp1252Capitals(s.bytes));
    if (kind == CaseKind::kCapitalised && KindOf(s.bytes) == CaseKind::kSmall) offer(Capitalised(s.bytes));
  }
  Spellings again(line, word);
  while (again.Next(s)) {
    if (s.mark != CaseTable::kForbidden) offer(std::string(s.bytes));
  }
}

}  // namespace lexiprobe::checking
