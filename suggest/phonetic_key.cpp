#include "suggest/phonetic_key.h"

#include <algorithm>

namespace lexiprobe::suggest {

namespace {

bool IsFront(char c) { return c == 'e' || c == 'i' || c == 'y'; }

}  // namespace

void PhoneticKeyMaker::Clear() {
  letterCount_ = 0;
  keyLength_ = 0;
  next_ = 0;
  started_ = false;
}

void PhoneticKeyMaker::Put(char symbol) {
  // One symbol for a sound that comes twice with at most vowels between
  // (acc, banana): a vowel dropped or added then changes nothing.
  if (keyLength_ == 0 || key_[keyLength_ - 1] != symbol) key_[keyLength_++] = symbol;
}

void PhoneticKeyMaker::Start(std::size_t n) {
  const char* const s = letters_;
  std::size_t i = 0;
  // Silent first letters: knee, gnome, pneumatic, write, psalm.
  if (n >= 2 && ((s[0] == 'k' || s[0] == 'g' || s[0] == 'p') && s[1] == 'n')) i = 1;
  if (n >= 2 && s[0] == 'w' && s[1] == 'r') i = 1;
  if (n >= 2 && s[0] == 'p' && s[1] == 's') i = 1;
  if (i < n && IsVowel(s[i])) {
    Put('a');
    ++i;
  }
  next_ = i;
  started_ = true;
}

// The letter at next_, of a word of n letters, when it and the two after it
// are known (or the word ends sooner).
void PhoneticKeyMaker::Step(std::size_t n) {
  const char* const s = letters_;
  std::size_t i = next_;
  auto at = [&](std::size_t p) { return p < n ? s[p] : '\0'; };
  auto put = [this](char symbol) { Put(symbol); };
  const char c = s[i];
  const char next = at(i + 1);
  if (!(i > 0 && c == s[i - 1] && c != 'c')) {
    switch (c) {
      case 'a':
      case 'e':
      case 'i':
      case 'o':
      case 'u': break;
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
  next_ = i + 1;
}

// How many letters after the one at `i` its symbol depends on, given those
// known (`n` of them): 0 to 2.
inline std::size_t PhoneticKeyMaker::Lookahead(std::size_t i, std::size_t n) const {
  const char* const s = letters_;
  const char next = i + 1 < n ? s[i + 1] : '\0';
  switch (s[i]) {
    case 'b':
    case 'g':
    case 'h':
    case 'p':
    case 'q':
    case 'w':
    case 'y': return 1;
    case 'c':
    case 's':
    case 't': return i + 1 < n && next != 'i' && next != 'c' ? 1 : 2;
    case 'd': return i + 1 < n && next != 'g' ? 1 : 2;
    default: return 0;
  }
}

void PhoneticKeyMaker::SettleLetters() {
  const std::size_t n = letterCount_;
  if (n == 0) return;
  // The first two letters decide the start when they may be silent.
  if (!started_) {
    const char first = letters_[0];
    if (n < 2 && (first == 'k' || first == 'g' || first == 'p' || first == 'w')) return;
    Start(n < 2 ? 1 : n);
  }
  while (next_ < n && next_ + Lookahead(next_, n) < n) Step(n);
}

std::string_view PhoneticKeyMaker::Finish(PhoneticKeyMaker& rest) const {
  // Only what is in use is copied.
  std::copy(letters_, letters_ + letterCount_, rest.letters_);
  std::copy(key_, key_ + keyLength_, rest.key_);
  rest.letterCount_ = letterCount_;
  rest.keyLength_ = keyLength_;
  rest.next_ = next_;
  rest.started_ = started_;
  const std::size_t n = rest.letterCount_;
  if (!rest.started_) rest.Start(n);
  while (rest.next_ < n) rest.Step(n);
  return rest.settled();
}

// By the rules of Step with the letters after it unknown.
bool PhoneticKeyMaker::LetterMayGoOnTo(char c, char before, bool first, std::string_view key,
                                       std::string_view settled) {
  if (!first && c == before && c != 'c') return true;  // a doubled letter gives nothing
  // The symbols the letter may give; a leading '-' when it may give none.
  const char* gives;
  const char self[2] = {c, '\0'};
  switch (c) {
    case 'a':
    case 'e':
    case 'i':
    case 'o':
    case 'u': return true;
    case 'b': gives = before == 'm' ? "-b" : "b"; break;
    case 'c': gives = "xsk"; break;
    case 'd': gives = "jt"; break;
    case 'g': gives = first ? "kj" : "-kj"; break;
    case 'h': gives = first || IsVowel(before) ? "-h" : "-"; break;
    case 'p': gives = "fp"; break;
    case 'q':
    case 'x': gives = "k"; break;
    case 's': gives = "xs"; break;
    case 't': gives = "-x0t"; break;
    case 'v': gives = "f"; break;
    case 'w': gives = "-w"; break;
    case 'y': gives = "-y"; break;
    case 'z': gives = "s"; break;
    default: gives = self; break;
  }
  if (gives[0] == '-') return true;
  for (; *gives; ++gives) {
    if ((key.size() > settled.size() && key[settled.size()] == *gives) ||
        (!settled.empty() && settled.back() == *gives)) {
      return true;
    }
  }
  return false;
}

std::string PhoneticKey(std::string_view stored) {
  PhoneticKeyMaker maker;
  for (unsigned char b : stored) maker.Add(b);
  return maker.Finish();
}

}  // namespace lexiprobe::suggest
