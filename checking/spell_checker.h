#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "checking/language_rules.h"
#include "checking/verdict_cache.h"
#include "checking/word_checker.h"
#include "text/text_encoding.h"

namespace lexiprobe::checking {

enum class Verdict { kCorrect, kMisspelled };

// Why a word got its verdict, for the check command's wording.
enum class VerdictReason : std::uint8_t {
  kFound,
  kNotFound,
  kNoAnswer,  // one letter: the plug-in gives no answer
  kNotCp1252,
  kTooLong,
  kAccepted,    // added in this session
  kElision,     // l' + été
  kSharpS,      // STRASSE as Straße
  kUnreadable,  // a dictionary could not be read and none other took it
};

// Decides about the words of a text: a word is correct when any checker or
// the words accepted in this session take it. A word with no Windows-1252
// form, or longer than the 40 bytes a lookup takes, is misspelled without
// asking; a word the plug-in gives no answer for (one letter) is correct.
// Not found whole, a word may still be right by its language's rules: a
// French or Italian elision whose head is the language's and whose rest is
// found (unless a dictionary holds its elided forms itself, as one built
// from hunspell's does: c'e is no c' + e there, except where its build
// dropped forms of a full slot), or capitals with SS where
// the dictionary has ß (German, or a dictionary built with CHECKSHARPS).
//
// Verdicts are kept for the session (unless turned off) and forgotten when
// words are accepted or a dictionary is reopened. A dictionary that cannot
// be read answers for no word: what happened is kept for the end of the
// session (damage()), and such verdicts are not kept.
class SpellChecker {
 public:
  struct Options {
    std::vector<Language> languages;
    bool keepVerdicts = true;
    // Words accepted in the session keep to the casings their spelling
    // allows, as a dictionary's words do; false takes them in every casing.
    bool caseRules = true;
  };
  struct Damage {
    std::string dictionary;  // as the user named it
    std::string file;
    std::string cause;      // the first failure's message
    std::size_t words = 0;  // how many lookups it failed
  };

  explicit SpellChecker(std::vector<WordChecker*> checkers) : SpellChecker(std::move(checkers), Options()) {}
  SpellChecker(std::vector<WordChecker*> checkers, Options options);

  // A word's Windows-1252 bytes, as a script passes them.
  Verdict Check(std::string_view cp1252, VerdictReason* reason = nullptr) { return Check(cp1252, reason, true); }
  // The same, using kept verdicts but keeping none (for the candidates of a
  // suggestion: many words, seldom asked again).
  Verdict CheckWithoutKeeping(std::string_view cp1252, VerdictReason* reason = nullptr) {
    return Check(cp1252, reason, false);
  }
  // A word as it stands in a text in `encoding` (valid in it): composed,
  // turned into Windows-1252 (ScriptBytesOf), then checked.
  Verdict CheckText(std::string_view word, text::Encoding encoding, VerdictReason* reason = nullptr);
  // Takes a word as correct from now on, in the casings a dictionary word
  // so spelled has: Paris as Paris and PARIS, paris in those and as paris.
  void Accept(std::string_view cp1252);
  // For a word accepted in this session in another casing only, the
  // casings it is taken in, best first (zorp for a ZORP accepted: ZORP).
  std::vector<std::string> AcceptedCasings(std::string_view cp1252) const;
  // The dictionaries changed: every verdict kept is dropped.
  void ForgetVerdicts() { verdicts_.Clear(); }

  const std::vector<Damage>& damage() const { return damage_; }

 private:
  Verdict Check(std::string_view cp1252, VerdictReason* reason, bool keep);
  VerdictReason Decide(std::string_view cp1252, int depth);
  bool Accepted(std::string_view cp1252) const;
  // 1 found by some checker, 0 by none, -1 no checker answers; failures recorded.
  int Probe(std::string_view cp1252, bool& failed);
  bool HasLanguage(Language language) const;
  // A dictionary's build may have dropped the form (its slot was full).
  bool MayHaveDropped(std::string_view cp1252) const;
  bool SharpSVariantFound(std::string_view cp1252, bool& failed);

  std::vector<WordChecker*> checkers_;
  Options options_;
  bool elisionsStored_ = false;  // a dictionary holds its elided forms: no rule joins them
  bool sharpS_ = false;          // SS may stand for ß: German, or a dictionary built with CHECKSHARPS
  // Normalised form -> its spellings as accepted.
  std::unordered_map<std::string, std::vector<std::string>> accepted_;
  VerdictCache verdicts_;
  std::vector<Damage> damage_;  // one per checker that failed, in order of failing
  std::string scratch_;
  std::string variant_;
};

}  // namespace lexiprobe::checking
