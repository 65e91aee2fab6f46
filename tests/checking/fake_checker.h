#pragma once

#include <set>
#include <string>
#include <string_view>

#include "checking/word_checker.h"

namespace lexiprobe::cli {

// Answers like the plug-in over a fixed word set: -1 for 0/1-byte words,
// case folded only for ASCII. Records what it was asked.
class FakeChecker : public WordChecker {
 public:
  explicit FakeChecker(std::set<std::string> words) : words_(std::move(words)) {}
  int Probe(std::string_view word) override {
    asked.emplace_back(word);
    if (word.size() < 2) return -1;
    std::string folded(word);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return words_.count(folded) ? 1 : 0;
  }
  std::vector<std::string> asked;

 private:
  std::set<std::string> words_;
};

}  // namespace lexiprobe::cli
