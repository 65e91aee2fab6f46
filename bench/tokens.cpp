/*
 * Splits text into the words that the checkers are given, either from a string or from a whole
 * file read in binary mode.
 */
#include "bench/tokens.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace lexiprobe::bench {

namespace {
// Tests ASCII ranges directly, so the locale has no effect and the bytes of a UTF-8 accented
// letter act as separators.
bool IsLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

std::vector<std::string> Tokenize(const std::string& text) {
  std::vector<std::string> tokens;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    if (!IsLetter(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n) {
      if (IsLetter(static_cast<unsigned char>(text[i]))) {
        ++i;
      } else if (text[i] == '\'' && i + 1 < n && IsLetter(static_cast<unsigned char>(text[i + 1]))) {
        // Steps over the apostrophe and the letter just checked. In "dogs' tail" a space follows
        // the apostrophe, so the token ends as "dogs".
        i += 2;
      } else {
        break;
      }
    }
    tokens.emplace_back(text, start, i - start);
  }
  return tokens;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::vector<std::string> LoadTokens(const std::string& path, std::size_t maxTokens) {
  std::vector<std::string> tokens = Tokenize(ReadFile(path));
  // The limit applies after the whole file has been split, and keeps the first tokens.
  if (maxTokens != 0 && tokens.size() > maxTokens) tokens.resize(maxTokens);
  return tokens;
}

}  // namespace lexiprobe::bench
