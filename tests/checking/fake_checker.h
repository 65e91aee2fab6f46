#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "checking/word_checker.h"

namespace lexiprobe::checking {

// Answers like the plug-in over a fixed word set: no answer for 0/1-byte
// words, case folded for ASCII and the Windows-1252 capitals Emacs and
// scripts send. Words in `unreadable` fail as a bucket that cannot be read
// does. Records what it was asked.
class FakeChecker : public WordChecker {
 public:
  explicit FakeChecker(std::set<std::string> words, std::set<std::string> unreadable = {},
                       std::string name = "fake.lpd")
      : words_(std::move(words)), unreadable_(std::move(unreadable)), name_(std::move(name)) {}
  int Probe(std::string_view word) override {
    asked.emplace_back(word);
    if (word.size() < 2) return kNoAnswer;
    std::string folded(word);
    for (char& c : folded) {
      const auto b = static_cast<unsigned char>(c);
      if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDE && b != 0xD7)) c = static_cast<char>(b + 32);
    }
    if (unreadable_.count(folded)) return kFailed;
    return words_.count(folded) ? kFound : kNotFound;
  }
  std::string name() const override { return name_; }
  std::string failure() const override { return "Could not read from stream"; }
  std::vector<std::string> asked;

 private:
  std::set<std::string> words_;
  std::set<std::string> unreadable_;
  std::string name_;
};

}  // namespace lexiprobe::checking
