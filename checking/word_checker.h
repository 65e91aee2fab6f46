#pragma once

#include <string_view>

namespace lexiprobe::cli {

// One source of answers about words: a dictionary held open in a script
// instance of the plug-in, or a stand-in in tests.
class WordChecker {
 public:
  virtual ~WordChecker() = default;
  // Windows-1252 bytes, 1 to 40 of them: 1 found, 0 not, -1 no answer.
  virtual int Probe(std::string_view cp1252Word) = 0;
};

}  // namespace lexiprobe::cli
