#pragma once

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
  virtual void Left(std::string_view /*form*/, LeftOut /*why*/) {}
};

}  // namespace lexiprobe::hunspell
