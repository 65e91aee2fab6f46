#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "checking/word_checker.h"

namespace lexiprobe::cli {

enum class Verdict { kCorrect, kMisspelled };

// Why a word got its verdict, for the check command's wording.
enum class VerdictReason { kFound, kNotFound, kNoAnswer, kNotCp1252, kTooLong, kAccepted };

// Decides about the words of a text: a word is correct when any checker or
// the words accepted in this session take it. A word with no Windows-1252
// form, or longer than the 40 bytes a lookup takes, is misspelled without
// asking; a word the plug-in gives no answer for (one letter) is correct.
class SpellChecker {
 public:
  explicit SpellChecker(std::vector<WordChecker*> checkers) : checkers_(std::move(checkers)) {}

  // `cp1252` is empty when the word has no Windows-1252 form.
  Verdict Check(const std::optional<std::string>& cp1252, VerdictReason* reason = nullptr);
  // Takes a word as correct from now on, in any case the plug-in folds.
  void Accept(std::string_view cp1252);

 private:
  std::vector<WordChecker*> checkers_;
  std::unordered_set<std::string> accepted_;  // normalised forms
};

}  // namespace lexiprobe::cli
