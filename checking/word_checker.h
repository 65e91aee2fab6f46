#pragma once

#include <string>
#include <string_view>

namespace lexiprobe::checking {

// One source of answers about words: a dictionary held open in a script
// instance of the plug-in, or a stand-in in tests.
class WordChecker {
 public:
  static constexpr int kFound = 1;
  static constexpr int kNotFound = 0;
  static constexpr int kNoAnswer = -1;  // the plug-in gives none (words of one byte)
  static constexpr int kFailed = -2;    // the dictionary could not be read: see failure()

  virtual ~WordChecker() = default;
  // Windows-1252 bytes, 1 to 40 of them.
  virtual int Probe(std::string_view cp1252Word) = 0;
  // The dictionary as the user named it, for messages.
  virtual std::string name() const = 0;
  // The dictionary's file, for the advice to verify it.
  virtual std::string file() const { return name(); }
  // Why the last kFailed came, in the plug-in's words.
  virtual std::string failure() const { return {}; }
  // Whether the dictionary holds its language's elided forms itself (l'été
  // as a word): then no elision rule joins a head to any word.
  virtual bool storesElisions() const { return false; }
  // Whether a word in capitals may write the dictionary's ß as SS
  // (hunspell's CHECKSHARPS).
  virtual bool checksSharpS() const { return false; }
  // Whether a form of the dictionary's lists spelled like `cp1252Word`
  // may have been dropped in the build (its slot was full).
  virtual bool MayHaveDropped(std::string_view /*cp1252Word*/) const { return false; }
};

}  // namespace lexiprobe::checking
