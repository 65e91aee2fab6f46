/*
 * Decides whether a word is a compound. Probe asks the forbidden words first, then tries parts
 * joined by place, parts that follow a rule, and last the word with a simplified joint written
 * out; a compound found may still be turned down because a replacement makes it a plain word. Take
 * sets up the word and its case view, and the searches ask Holds about byte ranges of it, each
 * answer being remembered for that word. The word, the remembered answers, the tables and the
 * failed part are members, so one instance judges one word at a time.
 */
#include "checking/compound_checker.h"

#include <algorithm>

#include "dictformat/layout.h"
#include "text/cp1252_case.h"

namespace lexiprobe::checking {

namespace {

// A lookup's kind, for remembering it: the part file's number.
constexpr int kRuleKinds = 100;

// Small form of a cp1252 letter. Most capitals lie 32 below it (0xC9 gives 0xE9); 0xD7 is the
// multiplication sign and stays, and the four capitals below 0xC0 outside ASCII need their own
// cases.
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

CompoundChecker::Parts CompoundChecker::Parts::Of(const std::function<WordChecker*(int part)>& file, int ruleParts) {
  Parts parts;
  parts.begin = file(dictfile::kBeginParts);
  parts.beginCapital = file(dictfile::kBeginCapitalParts);
  parts.middle = file(dictfile::kMiddleParts);
  parts.middleCapital = file(dictfile::kMiddleCapitalParts);
  parts.end = file(dictfile::kEndParts);
  parts.endCapital = file(dictfile::kEndCapitalParts);
  parts.endOfCapitalised = file(dictfile::kEndOfCapitalisedParts);
  parts.forbidden = file(dictfile::kForbiddenWords);
  // Null results are pushed too, so that an index into rules stays the rule-part number.
  for (int rule = 0; rule < ruleParts; ++rule) parts.rules.push_back(file(dictfile::kRuleParts + rule));
  return parts;
}

CompoundChecker::CompoundChecker(std::string dictionary, dictfile::CompoundManifest manifest, Parts parts)
    : dictionary_(std::move(dictionary)), manifest_(std::move(manifest)), parts_(std::move(parts)) {}

// With a failed part set, name, file and failure speak for that part file, so read them before the
// next Probe, which resets it.
std::string CompoundChecker::name() const { return failedPart_ ? failedPart_->name() : dictionary_ + " (compounds)"; }

std::string CompoundChecker::file() const { return failedPart_ ? failedPart_->file() : name(); }

std::string CompoundChecker::failure() const { return failedPart_ ? failedPart_->failure() : std::string(); }

// A failed lookup counts as not held, so the search goes on and may still find the compound
// another way; failedPart_ keeps the failure for Probe.
bool CompoundChecker::Holds(WordChecker* checker, int kind, std::size_t start, std::size_t end) {
  // Answered without the checker, which may be null here. A rule kind is turned back into its part
  // number first: 102 becomes kRuleParts + 2.
  if (end - start == 1 && manifest_.minLength <= 1) {
    // A part of one character, which the manifest holds.
    const auto held = manifest_.oneByteParts.find(kind < kRuleKinds ? kind : dictfile::kRuleParts + kind - kRuleKinds);
    return held != manifest_.oneByteParts.end() && held->second.find(word_[start]) != std::string::npos;
  }
  if (!checker || end - start < static_cast<std::size_t>(manifest_.minLength) || end - start > kMaxLookupLength) {
    return false;
  }
  // start and end are at most 40: six bits each.
  const auto key =
      static_cast<std::uint32_t>(kind) << 12 | static_cast<std::uint32_t>(start) << 6 | static_cast<std::uint32_t>(end);
  // Kind 3 from 5 to 9 has the key 3 * 4096 + 5 * 64 + 9 = 12617.
  auto known = known_.find(key);
  if (known != known_.end()) return known->second;
  const int answer = checker->Probe(std::string_view(word_).substr(start, end - start));
  if (answer == kFailed) failedPart_ = checker;
  const bool held = answer == kFound;
  known_.emplace(key, held);
  return held;
}

bool CompoundChecker::PartAt(Place place, std::size_t start, std::size_t end) {
  WordChecker* small = place == kFirst ? parts_.begin : place == kMiddle ? parts_.middle : parts_.end;
  WordChecker* capital = place == kFirst    ? parts_.beginCapital
                         : place == kMiddle ? parts_.middleCapital
                                            : parts_.endCapital;
  // Gives 1, 3 or 5 for the small-letter file, one more for the capital one, and 7 below for
  // endOfCapitalised. Holds looks these up in oneByteParts, so they must agree with the manifest's
  // part numbers.
  const int kind = place * 2 + 1;
  bool smallAllowed = true, capitalAllowed;
  // At the word's start a capital may be there only because of the sentence, so both files are
  // tried. Further in, the letter itself picks one file, except that a word all in capitals tells
  // nothing and uses the small one.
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

// Judges the joint between bytes at - 1 and at, so at must be at least 1. It reads the case view,
// where a word all in capitals is in small letters and passes checkCase.
bool CompoundChecker::JointAllowed(std::size_t at, bool patterns) const {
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
    // The three equal letters may lie two before the joint or two after it: "schifffahrt" is
    // refused at 6 by the first test and at 5 by the second.
    if ((at >= 2 && same(at - 2, at - 1) && same(at - 1, at)) || (at >= 1 && same(at - 1, at) && same(at, at + 1))) {
      return false;
    }
  }
  // An empty half matches any text. compare stops at the word's end, so a second half longer than
  // what is left does not match.
  for (const auto& [first, second] : manifest_.forbiddenJoints) {
    if (patterns && at >= first.size() && caseView_.compare(at - first.size(), first.size(), first) == 0 &&
        caseView_.compare(at, second.size(), second) == 0) {
      return false;
    }
  }
  return true;
}

// A pattern forbids the joint only if both texts match inside their own parts and both parts are
// held by the files it names. The texts are compared first, which spares lookups.
bool CompoundChecker::FlaggedJointAllowed(std::size_t ps, std::size_t pe, std::size_t ns, std::size_t ne) {
  for (const dictfile::CompoundManifest::FlaggedJoint& joint : manifest_.flaggedJoints) {
    const std::string& end = joint.end;
    const std::string& begin = joint.begin;
    if (pe - ps < end.size() || caseView_.compare(pe - end.size(), end.size(), end) != 0) continue;
    if (ne - ns < begin.size() || caseView_.compare(ns, begin.size(), begin) != 0) continue;
    if (PartHolds(joint.endPart, ps, pe) && PartHolds(joint.beginPart, ns, ne)) return false;
  }
  return true;
}

bool CompoundChecker::PartHolds(int part, std::size_t start, std::size_t end) {
  if (part < 0) return true;
  WordChecker* checker = part < static_cast<int>(parts_.rules.size()) ? parts_.rules[part] : nullptr;
  return Holds(checker, kRuleKinds + part, start, end);
}

// [start, end) the same part as the one before it, which checkDuplicates forbids.
bool CompoundChecker::Repeats(std::size_t start, std::size_t end, std::size_t previousStart,
                              std::size_t previousEnd) const {
  // Compared in the case view, so "Tagtag" split at 3 repeats "tag".
  return manifest_.checkDuplicates && end - start == previousEnd - previousStart &&
         caseView_.compare(start, end - start, caseView_, previousStart, previousEnd - previousStart) == 0;
}

// A first part, middle parts and a last part. Going forward, each part
// [start, end) keeps the fewest parts that reach its end with it last:
// fewer parts leave more room under maxWords, and what may follow depends
// only on the last part (a part may not repeat it, and a flagged pattern
// judges the two parts at a joint). O(n²) parts, each reached from O(n).
bool CompoundChecker::JoinedByFlags(std::size_t lastJoint,
                                    const dictfile::CompoundManifest::SimplifiedJoint* simplified) {
  const std::size_t n = word_.size();
  const auto min = static_cast<std::size_t>(manifest_.minLength);
  // A maxWords of 0 sets no limit; n serves instead, as n bytes cannot hold more than n parts.
  const std::size_t most = manifest_.maxWords == 0 ? n : std::min(n, static_cast<std::size_t>(manifest_.maxWords));
  // Two parts must fit: with min 3 and n 5, 3 > 2 ends it here.
  if (most < 2 || min > n / 2) return false;
  fewest_.assign((n + 1) * (n + 1), 0);
  auto fewest = [&](std::size_t start, std::size_t end) -> std::size_t& { return fewest_[start * (n + 1) + end]; };
  // The joint a simplified compound writes out: only the last, and no
  // pattern forbids it.
  auto patterned = [&](std::size_t at) { return !simplified || at != lastJoint; };
  for (std::size_t at = min; at + min <= n; ++at) {
    if (simplified && at > lastJoint) break;
    if (JointAllowed(at, patterned(at)) && PartAt(kFirst, 0, at)) fewest(0, at) = 1;
  }
  // Starts go upwards, so every entry that ends at start is final before it is read: its part
  // began earlier.
  for (std::size_t start = min; start + min <= n; ++start) {
    if (simplified && start > lastJoint) break;
    for (std::size_t end = start + min; end <= n; ++end) {
      // What is left after a middle part must hold a last one: with n 10 and min 3, an end of 8 is
      // skipped.
      if (end != n && end + min > n) continue;
      // Only the last part starts at the simplified joint, and none crosses it.
      if (simplified && (start == lastJoint ? end != n : end > lastJoint)) continue;
      std::size_t parts = 0;  // with this one; 0: no part before it may take it
      for (std::size_t before = 0; before + min <= start; ++before) {
        const std::size_t reached = fewest(before, start);
        // A way that needs no fewer parts than the best so far cannot help, so its joint is not
        // looked up.
        if (reached == 0 || (parts != 0 && reached + 1 >= parts)) continue;
        if (Repeats(start, end, before, start)) continue;
        // patterned is false only with simplified set, so the pointer is not null in the other
        // branch.
        const bool joined = patterned(start) ? FlaggedJointAllowed(before, start, start, end)
                                             : PartHolds(simplified->joint.endPart, before, start) &&
                                                   PartHolds(simplified->joint.beginPart, start, end);
        if (!joined) continue;
        parts = reached + 1;
      }
      if (parts == 0) continue;
      // For parts [0, 4), [4, 8) and [8, 12) of a 12-byte word, fewest(0, 4) is 1, fewest(4, 8) is
      // 2 and the last part makes 3. With maxWords 2, the middle part is not entered at all, since
      // 2 + 1 exceeds it.
      if (end == n) {
        if (parts <= most && PartAt(kLast, start, n)) return true;
      } else if (parts + 1 <= most && JointAllowed(end, patterned(end)) && PartAt(kMiddle, start, end)) {
        // Room for this part and a last one.
        fewest(start, end) = parts;
      }
    }
  }
  return false;
}

// The parts follow the rule: which rule elements can stand after the parts
// that cover the word up to each position, decided once per pair.
bool CompoundChecker::FollowsRule(const std::vector<std::pair<int, char>>& rule) {
  // reached(at, element) says that the first at bytes are covered and element is next. For the
  // rule part 0 '*', part 1 on 4 bytes, with part 0 holding [0, 2) and part 1 [2, 4): (0, 0) leads
  // to (2, 1), and that to (4, 2), the end of the rule.
  const std::size_t n = word_.size();
  const std::size_t m = rule.size();
  reached_.assign((n + 1) * (m + 1), 0);
  auto reached = [&](std::size_t at, std::size_t element) -> std::uint8_t& { return reached_[at * (m + 1) + element]; };
  reached(0, 0) = 1;
  for (std::size_t start = 0; start < n; ++start) {
    // Elements go upwards because leaving one out marks the next in this same row, which must
    // still be visited.
    for (std::size_t element = 0; element < m; ++element) {
      if (!reached(start, element)) continue;
      const auto [part, repeat] = rule[element];
      // None of this part, when '*' or '?' allows it.
      if (repeat != 0) reached(start, element + 1) = 1;
      WordChecker* checker = part < static_cast<int>(parts_.rules.size()) ? parts_.rules[part] : nullptr;
      for (std::size_t end = start + 1; end <= n; ++end) {
        if (!Holds(checker, kRuleKinds + part, start, end)) continue;
        reached(end, element + 1) = 1;
        // '*' also stays on its element, so another such part may follow. Each part takes at least
        // one byte, so this always moves forward.
        if (repeat == '*') reached(end, element) = 1;
      }
    }
  }
  // Past the last part, elements that may be left out.
  for (std::size_t element = 0; element < m; ++element) {
    // The loop above stops before position n, so optional elements at the rule's end are passed
    // here.
    if (reached(n, element) && rule[element].second != 0) reached(n, element + 1) = 1;
  }
  return reached(n, m) != 0;
}

// Tries one replacement at one place at a time, on the bytes as written: "f" to "ph" turns "foto"
// into "photo".
bool CompoundChecker::ReplacementMakesAWord() {
  if (!parts_.main) return false;
  std::string candidate;
  for (const auto& [from, to] : manifest_.replacements) {
    // An empty text would be found at every position.
    if (from.empty()) continue;
    for (std::size_t at = word_.find(from); at != std::string::npos; at = word_.find(from, at + 1)) {
      candidate = word_;
      candidate.replace(at, from.size(), to);
      if (candidate.size() <= kMaxLookupLength && parts_.main->Probe(candidate) == kFound) return true;
    }
  }
  return false;
}

// The word must not be empty, as its first byte is read. allCapitals_ means no small letter, so
// digits alone set it too, and capitalised_ is also true for a word in capitals.
void CompoundChecker::Take(std::string_view word) {
  word_.assign(word);
  capitalised_ = text::IsCp1252Capital(static_cast<unsigned char>(word_[0]));
  allCapitals_ = true;
  for (char c : word_) allCapitals_ = allCapitals_ && !text::IsCp1252Small(static_cast<unsigned char>(c));
  caseView_ = word_;
  if (allCapitals_) {
    for (char& c : caseView_) c = static_cast<char>(Small(static_cast<unsigned char>(c)));
  } else if (capitalised_) {
    // Only the first letter is lowered; a later capital stays visible, so with checkCase "HausTor"
    // is refused a joint at 4.
    caseView_[0] = static_cast<char>(Small(static_cast<unsigned char>(caseView_[0])));
  }
  // The keys hold positions but no text, so answers for another word would be taken for this
  // one's.
  known_.clear();
}

bool CompoundChecker::SimplifiedCompound() {
  // Copied because Take overwrites these members for every candidate.
  const std::string written = word_, view = caseView_;
  const bool capitals = allCapitals_, capitalised = capitalised_;
  bool found = false;
  std::string whole;
  for (const auto& simplified : manifest_.simplifiedJoints) {
    const std::string& replacement = simplified.replacement;
    if (replacement.empty()) continue;
    // With replacement "x", end "y" and begin "z", the view "abxcd" gives "abyzcd", and the last
    // joint is at 2 + 1 = 3, between y and z.
    for (std::size_t at = view.find(replacement); !found && at != std::string::npos;
         at = view.find(replacement, at + 1)) {
      // Written out, in the word's case.
      whole = view.substr(0, at) + simplified.joint.end + simplified.joint.begin + view.substr(at + replacement.size());
      // Longer words would not fit the six-bit positions in Holds' keys.
      if (whole.size() > kMaxLookupLength) continue;
      if (capitals) {
        whole = text::Cp1252Capitals(whole);
      } else if (capitalised) {
        whole[0] = static_cast<char>(text::Cp1252CapitalOf(static_cast<unsigned char>(whole[0])));
      }
      Take(whole);
      found = JoinedByFlags(at + simplified.joint.end.size(), &simplified);
    }
    if (found) break;
  }
  // ReplacementMakesAWord must see the word as it was written, not the last candidate.
  Take(written);
  return found;
}

int CompoundChecker::Probe(std::string_view cp1252Word) {
  if (cp1252Word.size() < kMinLookupLength) return kNoAnswer;
  failedPart_ = nullptr;
  if (cp1252Word.size() > kMaxLookupLength) return kNotFound;
  Take(cp1252Word);
  if (parts_.forbidden) {
    const int forbidden = parts_.forbidden->Probe(word_);
    if (forbidden == kFound) return kNotFound;
    // Whether it is forbidden cannot be told.
    if (forbidden == kFailed) {
      failedPart_ = parts_.forbidden;
      return kFailed;
    }
  }
  bool found = JoinedByFlags();
  for (std::size_t r = 0; !found && r < manifest_.rules.size(); ++r) found = FollowsRule(manifest_.rules[r]);
  if (!found && !manifest_.simplifiedJoints.empty()) found = SimplifiedCompound();
  // A compound that was found stands even if some part file failed on the way; only without one
  // does a failure leave the answer open.
  if (found) return ReplacementMakesAWord() ? kNotFound : kFound;
  return failedPart_ ? kFailed : kNotFound;
}

}  // namespace lexiprobe::checking
