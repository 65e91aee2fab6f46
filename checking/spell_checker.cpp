/*
 * Decides whether a word is right by asking in turn the kept verdicts, the words accepted in the
 * session, the dictionaries, and last the rules for elisions and for SS standing for ß. CheckText
 * turns a text's word into Windows-1252 and hands it to Check, which looks in the cache and calls
 * Decide on a miss; Decide reaches the dictionaries through Probe. A `failed` flag travels through
 * these calls, so that a word refused while a dictionary could not be read is told apart from one
 * not found, and its verdict is not cached. Checking writes to the cache, the damage list and the
 * scratch strings, so one object cannot serve two threads at once.
 */
#include "checking/spell_checker.h"

#include <algorithm>

#include "checking/case_rules.h"
#include "dictfile/stored_bytes.h"
#include "dictformat/layout.h"
#include "text/cp1252_case.h"
#include "text/script_word.h"

namespace lexiprobe::checking {

namespace {

// Decide judges the rest of an elision by this too. As kNoAnswer counts as correct, a French l'
// before a single letter passes even though no dictionary answers for that letter.
bool IsCorrect(VerdictReason reason) {
  switch (reason) {
    case VerdictReason::kFound:
    case VerdictReason::kNoAnswer:
    case VerdictReason::kAccepted:
    case VerdictReason::kElision:
    case VerdictReason::kSharpS: return true;
    default: return false;
  }
}

// Windows-1252 small letters; a word with none and some capitals is in capitals.
bool IsLower(unsigned char b) {
  // 0x9A, 0x9C and 0x9E are š, œ and ž, which lie outside the main run of small letters; 0xF7
  // inside it is the division sign. ß (0xDF) counts as small, so a word that already holds one is
  // left alone by the SS rule.
  return (b >= 'a' && b <= 'z') || b == 0x9A || b == 0x9C || b == 0x9E || (b >= 0xDF && b != 0xF7);
}

// Bounds the work for one word: four places give at most 15 choices, each probed in two casings.
// An SS after the fourth place stays as it is.
constexpr std::size_t kMaxSharpSPlaces = 4;
constexpr char kSharpS = '\xDF';

}  // namespace

SpellChecker::SpellChecker(std::vector<WordChecker*> checkers, Options options)
    : checkers_(std::move(checkers)), options_(std::move(options)) {
  // One dictionary is enough to set either flag, and it then holds for the words of all of them.
  for (const WordChecker* checker : checkers_) {
    elisionsStored_ = elisionsStored_ || checker->storesElisions();
    sharpS_ = sharpS_ || checker->checksSharpS();
  }
  sharpS_ = sharpS_ || HasLanguage(Language::kGerman);
}

bool SpellChecker::MayHaveDropped(std::string_view cp1252) const {
  for (const WordChecker* checker : checkers_) {
    if (checker->MayHaveDropped(cp1252)) return true;
  }
  return false;
}

bool SpellChecker::HasLanguage(Language language) const {
  for (Language l : options_.languages) {
    if (l == language) return true;
  }
  return false;
}

Verdict SpellChecker::Check(std::string_view cp1252, VerdictReason* reason, bool keep) {
  VerdictReason why;
  if (cp1252.size() > kMaxLookupLength) {
    why = VerdictReason::kTooLong;
  } else {
    // The number kept is the reason, not just right or wrong, so a repeated word reports the same
    // reason as the first time. Find gives -1 on a miss, which no reason has.
    const int kept = options_.keepVerdicts ? verdicts_.Find(cp1252) : -1;
    if (kept >= 0) {
      why = static_cast<VerdictReason>(kept);
    } else {
      why = Decide(cp1252, 0);
      // A verdict reached without a dictionary that failed may be kept.
      if (keep && options_.keepVerdicts && why != VerdictReason::kUnreadable) {
        verdicts_.Store(cp1252, static_cast<std::uint8_t>(why));
      }
    }
  }
  if (reason) *reason = why;
  return IsCorrect(why) ? Verdict::kCorrect : Verdict::kMisspelled;
}

Verdict SpellChecker::CheckText(std::string_view word, text::Encoding encoding, VerdictReason* reason) {
  std::string_view bytes;
  switch (text::ScriptBytesOf(word, encoding, scratch_, bytes)) {
    case text::ScriptWordStatus::kOk: return Check(bytes, reason);
    case text::ScriptWordStatus::kNotCp1252:
      if (reason) *reason = VerdictReason::kNotCp1252;
      return Verdict::kMisspelled;
    case text::ScriptWordStatus::kTooLong: break;
  }
  if (reason) *reason = VerdictReason::kTooLong;
  return Verdict::kMisspelled;
}

// The first dictionary that finds the word ends the search, so a later one that cannot be read
// goes unnoticed for that word. kNotFound outweighs kNoAnswer whatever the order. A failure alone
// leaves kNoAnswer with `failed` set, so callers must look at both; `failed` is never cleared
// here.
int SpellChecker::Probe(std::string_view cp1252, bool& failed) {
  int answer = WordChecker::kNoAnswer;
  for (std::size_t i = 0; i < checkers_.size(); ++i) {
    WordChecker* checker = checkers_[i];
    const int got = checker->Probe(cp1252);
    if (got == WordChecker::kFound) return WordChecker::kFound;
    if (got == WordChecker::kNotFound) answer = WordChecker::kNotFound;
    if (got == WordChecker::kFailed) {
      failed = true;
      Damage* seen = nullptr;
      // Entries are told apart by the dictionary's name, and only the first failure's message is
      // kept.
      for (Damage& d : damage_) {
        if (d.dictionary == checker->name()) seen = &d;
      }
      if (seen == nullptr) {
        damage_.push_back({checker->name(), checker->file(), checker->failure(), 0});
        // Taken after push_back, which may move the entries.
        seen = &damage_.back();
      }
      // Counts lookups, not words of the text: the rest of an elision and each ß variant add their
      // own.
      ++seen->words;
    }
  }
  return answer;
}

// Treats each set of SS places as the bits of `choice` and probes the word with those places read
// as ß. STRASSE has one place, 4, so choice 1 gives straße and then Straße. A small letter
// anywhere rules the word out.
bool SpellChecker::SharpSVariantFound(std::string_view cp1252, bool& failed) {
  std::size_t places[kMaxSharpSPlaces];
  std::size_t count = 0;
  bool capital = false;
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    const auto b = static_cast<unsigned char>(cp1252[i]);
    if (IsLower(b)) return false;
    capital = capital || (b >= 'A' && b <= 'Z');
    if (b == 'S' && i + 1 < cp1252.size() && cp1252[i + 1] == 'S' && count < kMaxSharpSPlaces) places[count++] = i;
  }
  if (!capital || count == 0) return false;
  // Each choice of places to read as ß, no two overlapping ("SSS").
  for (unsigned choice = 1; choice < (1u << count); ++choice) {
    bool overlapping = false;
    for (std::size_t k = 0; k + 1 < count; ++k) {
      // Places are in rising order, so only neighbours can overlap. For SSS at places 3 and 4,
      // choices 1 and 2 give ßS and Sß, and choice 3, which would use the middle S twice, is
      // skipped.
      overlapping = overlapping || ((choice >> k & 1u) && (choice >> (k + 1) & 1u) && places[k + 1] == places[k] + 1);
    }
    if (overlapping) continue;
    variant_.clear();
    std::size_t k = 0;
    for (std::size_t i = 0; i < cp1252.size(); ++i) {
      while (k < count && places[k] < i) ++k;
      if (k < count && places[k] == i && (choice >> k & 1u)) {
        variant_.push_back(kSharpS);
        ++i;  // the second S
        continue;
      }
      variant_.push_back(cp1252[i]);
    }
    // In small letters, then capitalised, as a word with ß is listed
    // (whatever keeps its case: the capitals were never its own).
    for (char& c : variant_) c = static_cast<char>(text::Cp1252SmallOf(static_cast<unsigned char>(c)));
    if (Probe(variant_, failed) == WordChecker::kFound) return true;
    variant_[0] = static_cast<char>(text::Cp1252CapitalOf(static_cast<unsigned char>(variant_[0])));
    if (Probe(variant_, failed) == WordChecker::kFound) return true;
  }
  return false;
}

bool SpellChecker::Accepted(std::string_view cp1252) const {
  const auto found = accepted_.find(dictfile::NormaliseScriptWord(cp1252));
  if (found == accepted_.end()) return false;
  if (!options_.caseRules) return true;
  // Each spelling allows its casings alone, as a case table line of plain
  // spellings does; one with a blank (no table line holds it) is taken as
  // it stands.
  for (const std::string& spelling : found->second) {
    if (spelling == cp1252 || CaseAllows(cp1252, spelling, false)) return true;
  }
  return false;
}

std::vector<std::string> SpellChecker::AcceptedCasings(std::string_view cp1252) const {
  std::vector<std::string> all, one;
  const auto found = accepted_.find(dictfile::NormaliseScriptWord(cp1252));
  if (found == accepted_.end() || !options_.caseRules || Accepted(cp1252)) return all;
  for (const std::string& spelling : found->second) {
    AllowedCasings(cp1252, spelling, false, one);
    for (std::string& casing : one) {
      // Spellings that differ only in case can allow the same casing; it is kept once, where it
      // was first met.
      if (std::find(all.begin(), all.end(), casing) == all.end()) all.push_back(std::move(casing));
    }
  }
  return all;
}

VerdictReason SpellChecker::Decide(std::string_view cp1252, int depth) {
  if (!accepted_.empty() && Accepted(cp1252)) return VerdictReason::kAccepted;
  bool failed = false;
  const int answer = Probe(cp1252, failed);
  if (answer == WordChecker::kFound) return VerdictReason::kFound;
  // With a failure the word goes on instead: the dictionary that failed might have held it.
  if (answer == WordChecker::kNoAnswer && !failed) return VerdictReason::kNoAnswer;
  // Not found whole: an elided head and a word that is found.
  const std::size_t apostrophe = cp1252.find('\'');
  // `depth` lets one head be taken off, no more, and there must be something on both sides of the
  // apostrophe. Where a dictionary stores elided forms, a form it lacks is joined by rule only if
  // the build may have dropped it.
  if (depth == 0 && apostrophe != std::string_view::npos && apostrophe > 0 && apostrophe + 1 < cp1252.size() &&
      (!elisionsStored_ || MayHaveDropped(cp1252))) {
    const std::string_view head = cp1252.substr(0, apostrophe);
    if ((HasLanguage(Language::kFrench) && IsElision(Language::kFrench, head)) ||
        (HasLanguage(Language::kItalian) && IsElision(Language::kItalian, head))) {
      // Goes through Decide, not Probe, so that a rest accepted in the session, or right by the SS
      // rule, counts as well.
      const VerdictReason rest = Decide(cp1252.substr(apostrophe + 1), depth + 1);
      if (IsCorrect(rest)) return VerdictReason::kElision;
      failed = failed || rest == VerdictReason::kUnreadable;
    }
  }
  if (sharpS_ && SharpSVariantFound(cp1252, failed)) return VerdictReason::kSharpS;
  return failed ? VerdictReason::kUnreadable : VerdictReason::kNotFound;
}

void SpellChecker::Accept(std::string_view cp1252) {
  accepted_[dictfile::NormaliseScriptWord(cp1252)].emplace_back(cp1252);
  // All verdicts go, not just this word's: its other casings and the elisions that end in it may
  // be right now too.
  verdicts_.Clear();
}

}  // namespace lexiprobe::checking
