#include "checking/compound_checker.h"

#include "dictformat/layout.h"
#include "text/cp1252_case.h"

namespace lexiprobe::checking {

namespace {

// A lookup's kind, for remembering it: the part file's number.
constexpr int kRuleKinds = 100;

unsigned char Small(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

}  // namespace

CompoundChecker::CompoundChecker(std::string dictionary, dictfile::CompoundManifest manifest, Parts parts)
    : dictionary_(std::move(dictionary)), manifest_(std::move(manifest)), parts_(std::move(parts)) {}

bool CompoundChecker::Holds(WordChecker* checker, int kind, std::size_t start, std::size_t end) {
  if (end - start == 1 && manifest_.minLength <= 1) {
    // A part of one character, which the manifest holds.
    const auto held = manifest_.oneByteParts.find(kind < kRuleKinds ? kind : dictfile::kRuleParts + kind - kRuleKinds);
    return held != manifest_.oneByteParts.end() && held->second.find(word_[start]) != std::string::npos;
  }
  if (!checker || end - start < static_cast<std::size_t>(manifest_.minLength) || end - start > kMaxLookupLength) {
    return false;
  }
  const auto key = std::make_tuple(kind, start, end);
  auto known = known_.find(key);
  if (known != known_.end()) return known->second;
  if (++lookups_ > kMaxLookups) return false;
  const bool held = checker->Probe(std::string_view(word_).substr(start, end - start)) == 1;
  known_.emplace(key, held);
  return held;
}

bool CompoundChecker::PartAt(Place place, std::size_t start, std::size_t end) {
  WordChecker* small = place == kFirst ? parts_.begin : place == kMiddle ? parts_.middle : parts_.end;
  WordChecker* capital = place == kFirst ? parts_.beginCapital : place == kMiddle ? parts_.middleCapital : parts_.endCapital;
  const int kind = place * 2 + 1;
  bool smallAllowed = true, capitalAllowed;
  if (start == 0) {
    capitalAllowed = capitalised_;
    smallAllowed = true;
  } else {
    capitalAllowed = !allCapitals_ && text::IsCp1252Capital(static_cast<unsigned char>(word_[start]));
    smallAllowed = !capitalAllowed;
  }
  if (smallAllowed && Holds(small, kind, start, end)) return true;
  if (capitalAllowed && Holds(capital, kind + 1, start, end)) return true;
  return place == kLast && capitalised_ && Holds(parts_.endOfCapitalised, 7, start, end);
}

bool CompoundChecker::JointAllowed(std::size_t at) const {
  const auto before = static_cast<unsigned char>(caseView_[at - 1]);
  const auto after = static_cast<unsigned char>(caseView_[at]);
  if (manifest_.checkCase && !(text::IsCp1252Small(before) && text::IsCp1252Small(after)) && before != '-' &&
      after != '-') {
    return false;
  }
  if (manifest_.checkTriple) {
    auto same = [&](std::size_t i, std::size_t j) {
      return i < caseView_.size() && j < caseView_.size() && caseView_[i] == caseView_[j];
    };
    if ((at >= 2 && same(at - 2, at - 1) && same(at - 1, at)) || (at >= 1 && same(at - 1, at) && same(at, at + 1))) {
      return false;
    }
  }
  for (const auto& [first, second] : manifest_.forbiddenJoints) {
    if (at >= first.size() && caseView_.compare(at - first.size(), first.size(), first) == 0 &&
        caseView_.compare(at, second.size(), second) == 0) {
      return false;
    }
  }
  return true;
}

bool CompoundChecker::FlaggedJointAllowed(std::size_t ps, std::size_t pe, std::size_t ns, std::size_t ne) {
  for (const dictfile::CompoundManifest::FlaggedJoint& joint : manifest_.flaggedJoints) {
    const std::string& end = joint.end;
    const std::string& begin = joint.begin;
    if (pe - ps < end.size() || caseView_.compare(pe - end.size(), end.size(), end) != 0) continue;
    if (ne - ns < begin.size() || caseView_.compare(ns, begin.size(), begin) != 0) continue;
    auto holds = [&](int part, std::size_t s, std::size_t e) {
      if (part < 0) return true;
      WordChecker* checker = part < static_cast<int>(parts_.rules.size()) ? parts_.rules[part] : nullptr;
      return Holds(checker, kRuleKinds + part, s, e);
    };
    if (holds(joint.endPart, ps, pe) && holds(joint.beginPart, ns, ne)) return false;
  }
  return true;
}

// The word from `start` as parts, the one before it (when `index` > 0)
// standing at [previousStart, previousEnd).
bool CompoundChecker::Split(std::size_t start, int index, std::size_t previousStart, std::size_t previousEnd) {
  const std::size_t n = word_.size();
  const auto min = static_cast<std::size_t>(manifest_.minLength);
  auto repeats = [&](std::size_t s, std::size_t e, std::size_t ps, std::size_t pe) {
    return manifest_.checkDuplicates && e - s == pe - ps && caseView_.compare(s, e - s, caseView_, ps, pe - ps) == 0;
  };
  for (std::size_t at = start + min; at + min <= n; ++at) {
    if (lookups_ > kMaxLookups) return false;
    if (!PartAt(index == 0 ? kFirst : kMiddle, start, at)) continue;
    if (index > 0 && repeats(start, at, previousStart, previousEnd)) continue;
    if (index > 0 && !FlaggedJointAllowed(previousStart, previousEnd, start, at)) continue;
    if (!JointAllowed(at)) continue;
    const int words = index + 2;
    const bool roomForMore = manifest_.maxWords == 0 || words < manifest_.maxWords;
    if ((manifest_.maxWords == 0 || words <= manifest_.maxWords) && !repeats(at, n, start, at) &&
        PartAt(kLast, at, n) && FlaggedJointAllowed(start, at, at, n)) {
      return true;
    }
    if (roomForMore && Split(at, index + 1, start, at)) return true;
  }
  return false;
}

// Parts from `start` that follow the rule from its part `at`.
bool CompoundChecker::FollowsRule(std::size_t start, const std::vector<std::pair<int, char>>& rule, std::size_t at) {
  const std::size_t n = word_.size();
  if (at == rule.size()) return start == n;
  const auto [part, repeat] = rule[at];
  // Zero of this part, when '*' or '?' allows it.
  if (repeat != 0 && FollowsRule(start, rule, at + 1)) return true;
  WordChecker* checker = part < static_cast<int>(parts_.rules.size()) ? parts_.rules[part] : nullptr;
  for (std::size_t end = start + 1; end <= n; ++end) {
    if (lookups_ > kMaxLookups) return false;
    if (!Holds(checker, kRuleKinds + part, start, end)) continue;
    if (repeat == '*' ? FollowsRule(end, rule, at) || FollowsRule(end, rule, at + 1) : FollowsRule(end, rule, at + 1)) {
      return true;
    }
  }
  return false;
}

bool CompoundChecker::ReplacementMakesAWord() {
  if (!parts_.main) return false;
  std::string candidate;
  for (const auto& [from, to] : manifest_.replacements) {
    for (std::size_t at = word_.find(from); at != std::string::npos; at = word_.find(from, at + 1)) {
      if (++lookups_ > kMaxLookups) return false;
      candidate = word_;
      candidate.replace(at, from.size(), to);
      if (candidate.size() <= kMaxLookupLength && parts_.main->Probe(candidate) == 1) return true;
    }
  }
  return false;
}

int CompoundChecker::Probe(std::string_view cp1252Word) {
  if (cp1252Word.size() < kMinLookupLength) return -1;
  word_.assign(cp1252Word);
  capitalised_ = text::IsCp1252Capital(static_cast<unsigned char>(word_[0]));
  allCapitals_ = true;
  for (char c : word_) allCapitals_ = allCapitals_ && !text::IsCp1252Small(static_cast<unsigned char>(c));
  caseView_ = word_;
  if (allCapitals_) {
    for (char& c : caseView_) c = static_cast<char>(Small(static_cast<unsigned char>(c)));
  } else if (capitalised_) {
    caseView_[0] = static_cast<char>(Small(static_cast<unsigned char>(caseView_[0])));
  }
  lookups_ = 0;
  known_.clear();
  if (parts_.forbidden && parts_.forbidden->Probe(word_) == 1) return 0;
  bool found = Split(0, 0, 0, 0);
  for (std::size_t r = 0; !found && r < manifest_.rules.size(); ++r) found = FollowsRule(0, manifest_.rules[r], 0);
  return found && !ReplacementMakesAWord() ? 1 : 0;
}

}  // namespace lexiprobe::checking
