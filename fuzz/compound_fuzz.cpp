// Any bytes as compound parts, their rules and words to check: the compound
// checker, which decides each position once, gives the answer of the plain
// search that tries every split (here, for words of at most 14 bytes, where
// that search is quick), and asks each part file at most once a place: no
// more than n(n+1)/2 lookups for a word of n bytes.
//
// Input: byte 0 min-length (1-4), byte 1 max-words (0-5), byte 2 flags
// (dup, case, triple, a forbidden joint "b|a"), byte 3 a rule over the rule
// parts 0-2 (up to four elements, two bits each part and two its repeat);
// then lines: "B word" begin part, "M" middle, "E" end, "0"-"2" rule part,
// "? word" a word to check. Words are of 'a', 'b' and '-'.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "checking/compound_checker.h"
#include "fuzz/fuzz_check.h"

namespace checking = lexiprobe::checking;
using lexiprobe::fuzzing::Require;

namespace {

class SetChecker : public checking::WordChecker {
 public:
  int Probe(std::string_view word) override {
    ++asked;
    if (word.size() < 2) return kNoAnswer;
    return words.count(std::string(word)) ? kFound : kNotFound;
  }
  std::string name() const override { return "parts"; }
  std::set<std::string> words;
  std::size_t asked = 0;
};

// The plain search: every split tried, as the rules read.
struct Reference {
  const lexiprobe::dictfile::CompoundManifest& m;
  const std::set<std::string>& begin;
  const std::set<std::string>& middle;
  const std::set<std::string>& end;
  const std::vector<std::set<std::string>>& rules;
  std::string w;

  bool Holds(const std::set<std::string>& set, std::size_t s, std::size_t e) const {
    return e - s >= static_cast<std::size_t>(m.minLength) && e - s >= 2 && set.count(w.substr(s, e - s));
  }
  bool Joint(std::size_t at) const {
    const char before = w[at - 1], after = w[at];
    auto small = [](char c) { return c >= 'a' && c <= 'z'; };
    if (m.checkCase && !(small(before) && small(after)) && before != '-' && after != '-') return false;
    if (m.checkTriple) {
      auto same = [&](std::size_t i, std::size_t j) { return i < w.size() && j < w.size() && w[i] == w[j]; };
      if ((at >= 2 && same(at - 2, at - 1) && same(at - 1, at)) || (same(at - 1, at) && same(at, at + 1))) return false;
    }
    for (const auto& [first, second] : m.forbiddenJoints) {
      if (at >= first.size() && w.compare(at - first.size(), first.size(), first) == 0 &&
          w.compare(at, second.size(), second) == 0) {
        return false;
      }
    }
    return true;
  }
  bool Repeats(std::size_t s, std::size_t e, std::size_t ps, std::size_t pe) const {
    return m.checkDuplicates && e - s == pe - ps && w.compare(s, e - s, w, ps, pe - ps) == 0;
  }
  bool Split(std::size_t start, int index, std::size_t ps, std::size_t pe) const {
    const std::size_t n = w.size(), min = static_cast<std::size_t>(m.minLength);
    for (std::size_t at = start + min; at + min <= n; ++at) {
      if (!Holds(index == 0 ? begin : middle, start, at)) continue;
      if (index > 0 && Repeats(start, at, ps, pe)) continue;
      if (!Joint(at)) continue;
      const int words = index + 2;
      if ((m.maxWords == 0 || words <= m.maxWords) && !Repeats(at, n, start, at) && Holds(end, at, n)) return true;
      if ((m.maxWords == 0 || words < m.maxWords) && Split(at, index + 1, start, at)) return true;
    }
    return false;
  }
  bool Follows(std::size_t start, const std::vector<std::pair<int, char>>& rule, std::size_t at) const {
    if (at == rule.size()) return start == w.size();
    const auto [part, repeat] = rule[at];
    if (repeat != 0 && Follows(start, rule, at + 1)) return true;
    for (std::size_t e = start + 1; e <= w.size(); ++e) {
      if (!Holds(rules[static_cast<std::size_t>(part)], start, e)) continue;
      if (repeat == '*' ? Follows(e, rule, at) || Follows(e, rule, at + 1) : Follows(e, rule, at + 1)) return true;
    }
    return false;
  }
  bool Compound(const std::string& word) {
    w = word;
    bool found = Split(0, 0, 0, 0);
    for (const auto& rule : m.rules) found = found || Follows(0, rule, 0);
    return found;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4 || size > 4096) return 0;
  lexiprobe::dictfile::CompoundManifest manifest;
  manifest.minLength = 1 + data[0] % 4;
  manifest.maxWords = data[1] % 6;
  manifest.checkDuplicates = data[2] & 1;
  manifest.checkCase = data[2] & 2;
  manifest.checkTriple = data[2] & 4;
  if (data[2] & 8) manifest.forbiddenJoints.emplace_back("b", "a");
  manifest.ruleParts = 3;
  std::vector<std::pair<int, char>> rule;
  for (int element = 0; element < 4 && (data[3] >> (2 * element) & 3) != 3; ++element) {
    const int bits = data[3] >> (2 * element) & 3;
    rule.emplace_back(bits, element % 2 == 0 ? '*' : (bits == 1 ? '?' : 0));
  }
  if (!rule.empty()) manifest.rules.push_back(rule);

  std::set<std::string> begin, middle, end;
  std::vector<std::set<std::string>> rules(3);
  std::vector<std::string> words;
  std::string line;
  auto take = [&] {
    if (line.size() < 3 || line[1] != ' ') return;
    std::string word;
    for (std::size_t i = 2; i < line.size() && word.size() < 40; ++i)
      word.push_back("ab-"[static_cast<unsigned char>(line[i]) % 3]);
    switch (line[0]) {
      case 'B': begin.insert(word); break;
      case 'M': middle.insert(word); break;
      case 'E': end.insert(word); break;
      case '0':
      case '1':
      case '2': rules[static_cast<std::size_t>(line[0] - '0')].insert(word); break;
      case '?': words.push_back(word); break;
      default: break;
    }
  };
  for (std::size_t i = 4; i < size; ++i) {
    if (data[i] == '\n') {
      take();
      line.clear();
    } else {
      line.push_back(static_cast<char>(data[i]));
    }
  }
  take();

  for (const std::string& word : words) {
    SetChecker files[6];
    files[0].words = begin;
    files[1].words = middle;
    files[2].words = end;
    checking::CompoundChecker::Parts parts;
    parts.begin = &files[0];
    parts.middle = &files[1];
    parts.end = &files[2];
    for (int r = 0; r < 3; ++r) {
      files[3 + r].words = rules[static_cast<std::size_t>(r)];
      parts.rules.push_back(&files[3 + r]);
    }
    checking::CompoundChecker checker("fuzz", manifest, parts);
    const int got = checker.Probe(word);
    for (const SetChecker& file : files) {
      if (file.asked > word.size() * (word.size() + 1) / 2) Require("more lookups than places for '" + word + "'");
    }
    if (word.size() < 2) {
      if (got != checking::WordChecker::kNoAnswer) Require("a word of one byte answered");
      continue;
    }
    if (word.size() > 14) continue;  // past what the plain search tries quickly
    Reference reference{manifest, begin, middle, end, rules, {}};
    const bool expected = reference.Compound(word);
    if ((got == checking::WordChecker::kFound) != expected) {
      Require("'" + word + "': the checker says " + std::to_string(got) + ", every split tried says " +
              (expected ? "a compound" : "none"));
    }
  }
  return 0;
}
