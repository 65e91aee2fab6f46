#pragma once

// Seeded word lists for the reliability tests, in the stored form (lower-case
// Mac Roman), with non-ASCII letters both inside words and first.

#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/reference_model.h"

namespace lexiprobe::testing {

// Letters a stored word can hold: ASCII small letters and some Mac Roman
// small accented ones (é ä ö ü æ œ ñ ç).
inline const std::string& StoredLetters() {
  static const std::string letters = "abcdefghijklmnopqrstuvwxyz\x8E\x8A\x9A\x9F\xBE\xCF\x96\x8D";
  return letters;
}

// `count` distinct stored words of 2 to `longest` bytes.
inline std::vector<std::string> RandomStoredWords(std::size_t count, std::uint32_t seed, std::size_t longest = 12) {
  std::mt19937 random(seed);
  const std::string& letters = StoredLetters();
  std::set<std::string> words;
  while (words.size() < count) {
    const std::size_t length = 2 + random() % (longest - 1);
    std::string word;
    for (std::size_t i = 0; i < length; ++i) {
      // Mostly ASCII, so that buckets hold several words.
      const std::size_t pick = random() % 8 == 0 ? random() % letters.size() : random() % 26;
      word.push_back(letters[pick]);
    }
    words.insert(word);
  }
  return {words.begin(), words.end()};
}

// The word as a script passes it (Windows-1252), in capitals now and then.
inline std::string ScriptSpelling(const std::string& stored, bool capitals = false) {
  std::string windows;
  model::WindowsSpelling(stored, &windows);
  if (capitals) {
    for (char& c : windows) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return windows;
}

}  // namespace lexiprobe::testing
