#include "suggest/error_model.h"

#include <algorithm>

#include "suggest/letter_folding.h"

namespace lexiprobe::suggest {

namespace {

// Costs of the single slips.
constexpr int kAccent = 10;        // e for é, ss for ß
constexpr int kSwap = 60;          // neighbours swapped: teh
constexpr int kDoubling = 45;      // a letter doubled or undoubled: comming, occured
constexpr int kVowel = 60;         // one vowel for another: seperate
constexpr int kNeighbourKey = 75;  // the key beside: wprd
constexpr int kSoundAlike = 70;    // c/k, s/z, ...
constexpr int kVowelDrop = 60;     // a vowel left out or added: diffrent
constexpr int kFirstLetter = 40;   // extra, for a slip in the first letter
constexpr int kDrop = 70;          // a consonant left out: enviroment
constexpr int kCommonDrop = 50;    // one of the commonest left out: courant as couant, dentro as dento
constexpr int kExtra = 100;        // a letter too many

bool IsVowel(unsigned char c) {
  const unsigned char f = FoldOf(c).first;
  return f == 'a' || f == 'e' || f == 'i' || f == 'o' || f == 'u' || f == 'y';
}

bool SoundAlike(unsigned char a, unsigned char b) {
  static const char* const kPairs[] = {"ck", "cs", "sz", "kq", "gj", "mn", "dt", "bp", "fv", "iy", "sx", "cq"};
  for (const char* pair : kPairs) {
    if ((a == pair[0] && b == pair[1]) || (a == pair[1] && b == pair[0])) return true;
  }
  return false;
}

// Spellings of one sound in several letters: `typed` written for `meant`.
struct Rule {
  std::string_view typed;
  std::string_view meant;
  int cost;
};
constexpr Rule kRules[] = {
    {"f", "ph", 40},    {"ph", "f", 40},      {"k", "ck", 40},  {"c", "ck", 40},   {"ck", "k", 40},
    {"ck", "c", 40},    {"x", "ks", 50},      {"ks", "x", 50},  {"x", "cs", 50},   {"cs", "x", 50},
    {"s", "sc", 50},    {"sc", "s", 50},      {"w", "wh", 50},  {"wh", "w", 50},   {"kw", "qu", 50},
    {"qu", "kw", 50},   {"sh", "ti", 60},     {"sh", "ci", 60}, {"f", "gh", 70},   {"j", "dg", 60},
    {"g", "dg", 60},    {"shun", "tion", 60}, {"er", "re", 50}, {"re", "er", 50},  {"ize", "ise", 30},
    {"ise", "ize", 30}, {"y", "ie", 60},      {"ie", "y", 60},  {"ur", "our", 60}, {"our", "ur", 60},
};

bool EndsWith(std::string_view text, std::size_t end, std::string_view part) {
  return end >= part.size() && text.substr(end - part.size(), part.size()) == part;
}

int WorkOutSubstitution(Keyboard keyboard, unsigned char typed, unsigned char meant);

}  // namespace

// One keyboard's: what a letter typed for another costs, and whether their
// keys touch.
struct ErrorModel::Substitutions {
  unsigned char cost[256][256];
  bool near[256][256];
  explicit Substitutions(Keyboard keyboard) {
    for (int a = 0; a < 256; ++a) {
      for (int b = 0; b < 256; ++b) {
        const auto ta = static_cast<unsigned char>(a), tb = static_cast<unsigned char>(b);
        near[a][b] = KeysTouch(keyboard, ta, tb);
        cost[a][b] = static_cast<unsigned char>(WorkOutSubstitution(keyboard, ta, tb));
      }
    }
  }
};

namespace {

// Rules that can end at a pair of letters, as bits of kRules.
struct RuleTable {
  std::uint32_t byTyped[256] = {};
  std::uint32_t byMeant[256] = {};
  RuleTable() {
    static_assert(sizeof kRules / sizeof kRules[0] <= 32, "one bit a rule");
    for (std::size_t r = 0; r < sizeof kRules / sizeof kRules[0]; ++r) {
      byTyped[static_cast<unsigned char>(kRules[r].typed.back())] |= std::uint32_t{1} << r;
      byMeant[static_cast<unsigned char>(kRules[r].meant.back())] |= std::uint32_t{1} << r;
    }
  }
};

const RuleTable& Rules() {
  static const RuleTable table;
  return table;
}

}  // namespace

// Made once for each keyboard a model asks for.
const ErrorModel::Substitutions& ErrorModel::SubstitutionsOn(Keyboard keyboard) {
  switch (keyboard) {
    case Keyboard::kQwertz: {
      static const Substitutions qwertz(Keyboard::kQwertz);
      return qwertz;
    }
    case Keyboard::kSpanish: {
      static const Substitutions spanish(Keyboard::kSpanish);
      return spanish;
    }
    case Keyboard::kAzerty: {
      static const Substitutions azerty(Keyboard::kAzerty);
      return azerty;
    }
    case Keyboard::kQwerty: break;
  }
  static const Substitutions qwerty(Keyboard::kQwerty);
  return qwerty;
}

ErrorModel::ErrorModel(Keyboard keyboard) : substitutions_(&SubstitutionsOn(keyboard)) {}

int ErrorModel::Substitution(unsigned char typed, unsigned char meant) const {
  return substitutions_->cost[typed][meant];
}

bool ErrorModel::KeyboardNeighbours(unsigned char a, unsigned char b) const { return substitutions_->near[a][b]; }

namespace {

int WorkOutSubstitution(Keyboard keyboard, unsigned char typed, unsigned char meant) {
  if (typed == meant) return 0;
  const Folding& ft = FoldOf(typed);
  const Folding& fm = FoldOf(meant);
  if (ft.second == 0 && fm.second == 0 && ft.first == fm.first) return kAccent;
  if (IsVowel(typed) && IsVowel(meant)) return kVowel;
  if (SoundAlike(ft.first, fm.first)) return kSoundAlike;
  if (KeysTouch(keyboard, typed, meant)) return kNeighbourKey;
  return ErrorModel::kPlainEdit;
}

}  // namespace

int ErrorModel::Cost(std::string_view typo, std::string_view word, int limit) {
  const std::size_t n = typo.size(), m = word.size();
  if (n > kMaxLength || m > kMaxLength) return limit + 1;
  const std::size_t width = m + 1;
  auto at = [&](std::size_t i, std::size_t j) -> int& { return table_[i * width + j]; };
  auto t = [&](std::size_t i) { return static_cast<unsigned char>(typo[i]); };
  auto w = [&](std::size_t j) { return static_cast<unsigned char>(word[j]); };

  const Substitutions& substitutions = *substitutions_;
  const RuleTable& rules = Rules();
  // A letter of the typo that the word lacks.
  auto inserted = [&](std::size_t i) {  // typo[i - 1]
    const unsigned char c = t(i - 1);
    int cost = kExtra;
    if ((i >= 2 && t(i - 2) == c) || (i < n && t(i) == c)) {
      cost = kDoubling;
    } else if ((i >= 2 && substitutions.near[t(i - 2)][c]) || (i < n && substitutions.near[t(i)][c])) {
      cost = kNeighbourKey;
    } else if (IsVowel(c)) {
      cost = kVowelDrop;
    }
    return cost + (i == 1 ? kFirstLetter : 0);
  };
  // A letter of the word that the typo lacks.
  auto dropped = [&](std::size_t j) {  // word[j - 1]
    const unsigned char c = w(j - 1);
    int cost = kDrop;
    if ((j >= 2 && w(j - 2) == c) || (j < m && w(j) == c)) {
      cost = kDoubling;
    } else if (IsVowel(c)) {
      cost = kVowelDrop;
    } else if (c == 'h' && j >= 2) {
      cost = kSoundAlike;
    } else if (c == 'r' || c == 'n' || c == 's' || c == 't' || c == 'l') {
      cost = kCommonDrop;
    }
    return cost + (j == 1 ? kFirstLetter : 0);
  };

  at(0, 0) = 0;
  for (std::size_t i = 1; i <= n; ++i) at(i, 0) = at(i - 1, 0) + inserted(i);
  for (std::size_t j = 1; j <= m; ++j) at(0, j) = at(0, j - 1) + dropped(j);
  for (std::size_t i = 1; i <= n; ++i) {
    int rowBest = at(i, 0);
    for (std::size_t j = 1; j <= m; ++j) {
      int cost =
          at(i - 1, j - 1) + substitutions.cost[t(i - 1)][w(j - 1)] +
          (j == 1 && t(i - 1) != w(j - 1) && FoldOf(t(i - 1)).first != FoldOf(w(j - 1)).first ? kFirstLetter : 0);
      cost = std::min(cost, at(i - 1, j) + inserted(i));
      cost = std::min(cost, at(i, j - 1) + dropped(j));
      if (i >= 2 && j >= 2 && t(i - 1) == w(j - 2) && t(i - 2) == w(j - 1) && t(i - 1) != t(i - 2)) {
        cost = std::min(cost, at(i - 2, j - 2) + kSwap);
      }
      // One letter for two: ß and ss, æ and ae.
      const Folding& fw = FoldOf(w(j - 1));
      if (fw.second != 0 && i >= 2 && t(i - 2) == fw.first && t(i - 1) == fw.second) {
        cost = std::min(cost, at(i - 2, j - 1) + kAccent);
      }
      const Folding& ft = FoldOf(t(i - 1));
      if (ft.second != 0 && j >= 2 && w(j - 2) == ft.first && w(j - 1) == ft.second) {
        cost = std::min(cost, at(i - 1, j - 2) + kAccent);
      }
      for (std::uint32_t bits = rules.byTyped[t(i - 1)] & rules.byMeant[w(j - 1)]; bits != 0; bits &= bits - 1) {
        int r = 0;
        while (!(bits >> r & 1)) ++r;
        const Rule& rule = kRules[r];
        if (EndsWith(typo, i, rule.typed) && EndsWith(word, j, rule.meant)) {
          cost = std::min(cost, at(i - rule.typed.size(), j - rule.meant.size()) + rule.cost);
        }
      }
      at(i, j) = cost;
      rowBest = std::min(rowBest, cost);
    }
    if (rowBest > limit) return limit + 1;
  }
  return std::min(at(n, m), limit + 1);
}

}  // namespace lexiprobe::suggest
