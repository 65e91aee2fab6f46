#include "suggest/phonetic_key.h"

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

namespace {

bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
bool IsFront(char c) { return c == 'e' || c == 'i' || c == 'y'; }

}  // namespace

std::string PhoneticKey(std::string_view stored) {
  // Plain letters only.
  std::string s;
  for (unsigned char b : stored) {
    const Folding& f = FoldOf(b);
    if (f.first >= 'a' && f.first <= 'z') s += static_cast<char>(f.first);
    if (f.second >= 'a' && f.second <= 'z') s += static_cast<char>(f.second);
  }
  std::string key;
  // One symbol for a sound that comes twice with at most vowels between
  // (acc, banana): a vowel dropped or added then changes nothing.
  std::size_t i = 0;
  auto put = [&](char symbol) {
    if (key.empty() || key.back() != symbol) key += symbol;
  };
  const std::size_t n = s.size();
  auto at = [&](std::size_t p) { return p < n ? s[p] : '\0'; };
  // Silent first letters: knee, gnome, pneumatic, write, psalm.
  if (n >= 2 && ((s[0] == 'k' || s[0] == 'g' || s[0] == 'p') && s[1] == 'n')) i = 1;
  if (n >= 2 && s[0] == 'w' && s[1] == 'r') i = 1;
  if (n >= 2 && s[0] == 'p' && s[1] == 's') i = 1;
  if (i < n && IsVowel(s[i])) {
    put('a');
    ++i;
  }
  for (; i < n; ++i) {
    const char c = s[i];
    const char next = at(i + 1);
    if (i > 0 && c == s[i - 1] && c != 'c') continue;
    switch (c) {
      case 'a': case 'e': case 'i': case 'o': case 'u':
        break;
      case 'b':
        if (!(i + 1 == n && i > 0 && s[i - 1] == 'm')) put('b');
        break;
      case 'c':
        if (next == 'h') {
          put('x');
          ++i;
        } else if (next == 'i' && at(i + 2) == 'a') {
          put('x');
        } else if (IsFront(next)) {
          put('s');
        } else {
          put('k');
          if (next == 'k' || next == 'q') ++i;
        }
        break;
      case 'd':
        if (next == 'g' && IsFront(at(i + 2))) {
          put('j');
          ++i;
        } else {
          put('t');
        }
        break;
      case 'g':
        if (next == 'h') {
          if (i == 0) put('k');
          ++i;  // light, though: silent
        } else if (IsFront(next)) {
          put('j');
        } else {
          put('k');
        }
        break;
      case 'h':
        if (IsVowel(next) && (i == 0 || IsVowel(s[i - 1]))) put('h');
        break;
      case 'p':
        if (next == 'h') {
          put('f');
          ++i;
        } else {
          put('p');
        }
        break;
      case 'q':
        put('k');
        if (next == 'u') {
          ++i;
          put('w');  // quick, kwik
        }
        break;
      case 's':
        if (next == 'h') {
          put('x');
          ++i;
        } else if (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a')) {
          put('x');
        } else if (next == 'c' && IsFront(at(i + 2))) {
          put('s');
          ++i;  // science
        } else {
          put('s');
        }
        break;
      case 't':
        if (next == 'i' && (at(i + 2) == 'o' || at(i + 2) == 'a')) {
          put('x');
        } else if (next == 'h') {
          put('0');
          ++i;
        } else if (!(next == 'c' && at(i + 2) == 'h')) {
          put('t');
        }
        break;
      case 'v': put('f'); break;
      case 'w':
      case 'y':
        if (IsVowel(next)) put(c);
        break;
      case 'x':
        put('k');
        put('s');
        break;
      case 'z': put('s'); break;
      default: put(c); break;
    }
  }
  return key;
}

}  // namespace lexiprobe::suggest
