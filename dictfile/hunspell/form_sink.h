#pragma once

#include <cstddef>
#include <string_view>

namespace lexiprobe::hunspell {

// Why an expanded form is not given as a word.
enum class LeftOut {
  kSpace,        // a checker is asked single words, never one with a space
  kHyphen,       // nor one with a hyphen: text is split there
  kUnreachable,  // ICONV turns every input that could be it into something else
};

// Where expanded forms go, in UTF-8, after the output conversion.
class FormSink {
 public:
  virtual ~FormSink() = default;
  // A word on its own, made with `affixes` affixes (0 for the stem itself);
  // the same form may come more than once.
  virtual void Word(std::string_view form, int affixes) = 0;
  // The same for a form of a KEEPCASE entry: taken only in its own case.
  virtual void CaseKeptWord(std::string_view form, int affixes) { Word(form, affixes); }
  virtual void Left(std::string_view /*form*/, LeftOut /*why*/) {}
  // A form that may stand in a compound, where CompoundPosition bits say;
  // and a stem that carries COMPOUNDRULE flag number `ruleFlag`. Only for
  // an .aff that allows compounds.
  virtual void Part(std::string_view /*form*/, unsigned /*positions*/) {}
  virtual void RulePart(std::string_view /*form*/, std::size_t /*ruleFlag*/) {}
  // The entry of stem `stem` makes more forms than an entry may: the forms
  // it has given are to be forgotten, and the entry counted as skipped.
  virtual void Oversized(std::string_view /*stem*/) {}
};

}  // namespace lexiprobe::hunspell
