#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

// A key for how a word sounds in English, so that spellings several edits
// apart but said alike meet: vowels after the first letter dropped, doubled
// letters made one, and the letters that spell one sound given one symbol
// (ph and f, c before e/i/y and s, ck and k, x and ks, sh and ch, th, tion).
// `stored` is a dictionary word's bytes; accents are left off first.
std::string PhoneticKey(std::string_view stored);

// The same key made a byte at a time, as a walk over the words spells them:
// a letter's symbol is settled once the letters it looks ahead to (two at
// most) are known, and a walk can leave a branch as soon as the settled
// symbols stop matching. Copyable, to go back to an earlier point of the walk.
// Its letters are held in place, no allocation: a word's first kMaxLetters
// plain letters make its key.
class PhoneticKeyMaker {
 public:
  static constexpr std::size_t kMaxLetters = 128;

  void Clear();
  void Add(unsigned char storedByte) {
    // Plain letters only.
    const Folding& f = FoldOf(storedByte);
    if (f.first >= 'a' && f.first <= 'z') PutLetter(f.first);
    if (f.second >= 'a' && f.second <= 'z') PutLetter(f.second);
  }
  // Works out the symbols that no later letter changes.
  void Settle() {
    // A vowel after letters all settled gives nothing: most steps of a walk.
    if (started_ && next_ + 1 == letterCount_ && IsVowel(letters_[next_])) {
      next_ = letterCount_;
      return;
    }
    SettleLetters();
  }
  // Those symbols (after Settle): the start of the key of every word that
  // begins with the bytes given.
  std::string_view settled() const { return std::string_view(key_, keyLength_); }
  // Whether the first letter not yet settled can go on to `key`: give its
  // next symbol, or none (silent, or the same as the last one settled).
  // True when there is no such letter.
  bool MayGoOnTo(std::string_view key) const {
    if (!started_ || next_ >= letterCount_) return true;
    return LetterMayGoOnTo(letters_[next_], next_ > 0 ? letters_[next_ - 1] : '\0', next_ == 0, key, settled());
  }
  // The same for a byte about to be added, when every letter before it is
  // settled (true otherwise): a walk passes over the arcs that cannot match
  // without adding their letters.
  bool MayTake(unsigned char storedByte, std::string_view key) const {
    if (!started_ || next_ < letterCount_) return true;
    const Folding& f = FoldOf(storedByte);
    if (f.second != 0 || f.first < 'a' || f.first > 'z' || IsVowel(static_cast<char>(f.first))) return true;
    const std::size_t i = letterCount_;
    return LetterMayGoOnTo(static_cast<char>(f.first), i > 0 ? letters_[i - 1] : '\0', i == 0, key, settled());
  }
  std::size_t unsettledLetters() const { return letterCount_ - (started_ ? next_ : 0); }
  // The key of the bytes given as a whole word; `scratch` is overwritten
  // (a maker kept for it spares allocations).
  std::string Finish() const {
    PhoneticKeyMaker scratch;
    return std::string(Finish(scratch));
  }
  std::string_view Finish(PhoneticKeyMaker& scratch) const;

  // Where the maker stands, to go back to it.
  struct Mark {
    std::size_t letters, next, keyLength;
    bool started;
  };
  Mark mark() const { return Mark{letterCount_, next_, keyLength_, started_}; }
  void Rewind(const Mark& mark) {
    letterCount_ = mark.letters;
    next_ = mark.next;
    keyLength_ = mark.keyLength;
    started_ = mark.started;
  }

 private:
  void Put(char symbol);
  void Start(std::size_t n);
  void Step(std::size_t n);
  std::size_t Lookahead(std::size_t i, std::size_t n) const;

  static bool IsVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }
  // Whether the letter `c` (after `before`, or first) may give the symbol
  // after `settled` in `key`, or none.
  static bool LetterMayGoOnTo(char c, char before, bool first, std::string_view key, std::string_view settled);
  void SettleLetters();
  void PutLetter(unsigned char letter) {
    if (letterCount_ < kMaxLetters) letters_[letterCount_++] = static_cast<char>(letter);
  }

  char letters_[kMaxLetters];
  std::size_t letterCount_ = 0;
  // A letter gives two symbols at most (x: ks).
  char key_[2 * kMaxLetters];
  std::size_t keyLength_ = 0;
  std::size_t next_ = 0;  // the next letter to work out
  bool started_ = false;
};

}  // namespace lexiprobe::suggest
