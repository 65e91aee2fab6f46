#pragma once

#include <string_view>

namespace lexiprobe::hunspell {

// Where expanded forms go, in UTF-8, after the output conversion.
class FormSink {
 public:
  virtual ~FormSink() = default;
  // A word on its own; the same form may come more than once.
  virtual void Word(std::string_view form) = 0;
};

}  // namespace lexiprobe::hunspell
