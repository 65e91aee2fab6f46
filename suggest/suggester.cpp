#include "suggest/suggester.h"

#include <algorithm>

#include "dictfile/stored_bytes.h"
#include "suggest/case_pattern.h"
#include "suggest/phonetic_key.h"
#include "text/text_encoding.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::size_t kArcBudget = 40000;  // per graph walk (twenty times a walk's average)
// Words that sound nearly alike (one symbol of their keys off, the first
// sound kept: it is seldom the one misheard) are looked for in a walk this
// long at most: it branches widely, and what it finds past this seldom
// ranks (a walk four times as long changed the first five of two of the
// benchmark's 7,000 misspellings, one for the better).
constexpr std::size_t kNearSoundBudget = 2500;
constexpr std::size_t kRankedCandidates = 120;
constexpr int kCostLimit = 400;
// Each step of frequency class is worth this much of an edit's cost; the
// commonest words (class 36, "the") pay nothing.
constexpr int kClassWeight = 4;
constexpr int kTopClass = 36;
constexpr std::uint8_t kSoundOnly = 3;  // the distance given to words found by sound alone
// Words that sound alike but lie further off are looked for only when the
// edits found fewer than this many candidates costing at most kGoodCost.
constexpr std::size_t kEnoughGood = 1;
constexpr int kGoodCost = 200;
// Long words are also looked for within three edits then.
constexpr std::size_t kThreeEditLength = 7;
// When the best word found costs no more than this (its edits alone: one cheap
// slip such as a swap, a doubled or dropped letter, a wrong vowel), words
// with both slips in the first half of the misspelling are not looked for.
constexpr int kOneCheapSlip = 75;
// Compounds are looked for only when no stored word costs this little and
// scores (with its frequency) below kCommonBelow: a rare word one slip away
// does not keep a compound of common parts out.
constexpr int kCompoundsBelow = 100;
constexpr int kCommonBelow = 200;

// A compound costs this much more for each joint than a stored word with the
// same slips and frequency: the word lists hold the compounds most written.
constexpr int kJointCost = 50;
// And this much for each halving of the number of words its last part ends,
// from 2^kProductiveTop down.
constexpr int kProductiveTop = 10;
constexpr int kProductiveStep = 4;

int FrequencyPenalty(std::uint8_t frequencyClass) {
  return (kTopClass - std::min<int>(frequencyClass, kTopClass)) * kClassWeight;
}

std::uint32_t LettersOf(std::string_view stored) {
  std::uint32_t letters = 0;
  for (char c : stored) letters |= 1u << (static_cast<unsigned char>(c) & 31u);
  return letters;
}

int BitCount(std::uint32_t bits) {
  int count = 0;
  for (; bits != 0; bits &= bits - 1) ++count;
  return count;
}

}  // namespace

void Suggester::AddWord(std::string_view cp1252Word) {
  std::string stored = dictfile::NormaliseScriptWord(cp1252Word);
  if (stored.size() < 2 || stored.size() > 40 || !sessionSeen_.insert(stored).second) return;
  const std::uint32_t letters = LettersOf(stored);
  sessionWords_.push_back({std::move(stored), letters});
}

// The session's words within `maxDistance` edits can differ from the
// misspelling by that many letters of length, and each edit takes or brings
// at most two letters: only those are ranked, whatever the session took.
// Of those, the nearest by that measure are ranked, a bounded number.
void Suggester::CollectSessionWords(std::string_view stored, int maxDistance) {
  const std::uint32_t letters = LettersOf(stored);
  const auto length = static_cast<int>(stored.size());
  near_.clear();
  for (std::size_t i = 0; i < sessionWords_.size(); ++i) {
    const SessionWord& word = sessionWords_[i];
    const int gap = static_cast<int>(word.stored.size()) - length;
    if (gap > maxDistance || -gap > maxDistance) continue;
    const int differing = BitCount(word.letters ^ letters);
    if (differing > 2 * maxDistance) continue;
    near_.push_back({(gap < 0 ? -gap : gap) * 2 + differing, i});
  }
  if (near_.size() > kRankedCandidates) {
    std::nth_element(near_.begin(), near_.begin() + kRankedCandidates, near_.end());
    near_.resize(kRankedCandidates);
  }
  for (const auto& [measure, i] : near_) {
    candidates_.push_back(Candidate{sessionWords_[i].stored, 0, 0, 0, 0, nullptr, 0});
  }
}

void Suggester::CollectByEdits(const SuggestionIndex& index, std::string_view stored, int maxDistance, Walk walk) {
  hits_.clear();
  const int n = static_cast<int>(stored.size());
  const int half = (n + 1) / 2;
  if (maxDistance < 2 || n < 4) {
    if (walk == Walk::kForward) search_.Run(index.words(), stored, maxDistance, kArcBudget, hits_);
  } else if (walk == Walk::kForward) {
    // Within two edits a word spends at most one on the first half of the
    // misspelling, or none on the rest (found back to front); within three,
    // at most one on the first half or on the rest.
    search_.Run(index.words(), stored, maxDistance, kArcBudget, hits_, half, 1);
  } else {
    reversed_.assign(stored.rbegin(), stored.rend());
    search_.Run(index.reversedWords(), reversed_, maxDistance, kArcBudget, hits_, n - half - 1,
                maxDistance >= 3 ? 1 : 0);
  }
  effort_.nodesVisited += search_.visited();
  AddHits(index, walk);
}

void Suggester::CollectBySound(const SuggestionIndex& index, std::string_view key, int maxDistance) {
  hits_.clear();
  sounds_.Run(index.words(), key, maxDistance, maxDistance > 0 ? kNearSoundBudget : kArcBudget, hits_, maxDistance > 0);
  effort_.nodesVisited += sounds_.visited();
  path_.states.clear();  // a path of this index's graph only
  for (const SearchHit& hit : hits_) {
    const std::string_view word = sounds_.Text(hit);
    if (word.size() < 2) continue;
    const auto number = index.NumberOf(word, path_);
    if (!number) continue;  // a damaged index
    candidates_.push_back(
        Candidate{std::string(word), kSoundOnly, index.FrequencyClass(*number), 0, 0, &index, *number});
  }
}

void Suggester::AddHits(const SuggestionIndex& index, Walk walk) {
  std::string word;
  path_.states.clear();  // a path of this index's graph only
  for (const SearchHit& hit : hits_) {
    const std::string_view text = search_.Text(hit);
    if (text.size() < 2) continue;
    if (walk == Walk::kForward) {
      word.assign(text);
    } else {
      word.assign(text.rbegin(), text.rend());
    }
    // Numbered by their letters: the walks do not count the words they pass.
    const auto number = index.NumberOf(word, path_);
    if (!number) continue;  // a damaged index: a word the graph lacks
    candidates_.push_back(Candidate{word, hit.distance, index.FrequencyClass(*number), 0, 0, &index, *number});
  }
}

void Suggester::CollectCompounds(std::string_view stored, CasePattern pattern) {
  compoundRounds_.resize(compounds_.size());
  for (std::size_t i = 0; i < compounds_.size(); ++i) {
    compounds_[i]->Collect(stored, compoundRounds_[i]);
    for (const CompoundCandidate& c : compoundRounds_[i]) {
      // One that must start with a capital, for a misspelling typed small,
      // costs a joint more: the capital is a slip too.
      const bool capitalNeeded = pattern == CasePattern::kLower && (c.capitals & 1);
      const auto joints = static_cast<std::uint8_t>(c.joints + (capitalNeeded ? 1 : 0));
      // A last part that ends many of the dictionaries' words is a likely one.
      reversed_.assign(c.stored.rbegin(), c.stored.rbegin() + c.lastLength);
      std::size_t ended = 0;
      for (const SuggestionIndex* index : sources_) ended += EntriesBelow(index->reversedWords(), reversed_);
      int productive = 0;
      while (ended > 0 && productive < kProductiveTop) {
        ended >>= 1;
        ++productive;
      }
      candidates_.push_back(Candidate{c.stored, c.distance, c.frequencyClass, 0, 0, nullptr, 0, c.capitals, joints,
                                      static_cast<std::uint8_t>(kProductiveTop - productive)});
    }
  }
}

void Suggester::Rank(std::string_view stored) {
  // The same word from several sources or by both searches: keep its best;
  // and drop what an earlier round ranked already.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.stored != b.stored ? a.stored < b.stored : a.distance < b.distance;
  });
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                [](const Candidate& a, const Candidate& b) { return a.stored == b.stored; }),
                    candidates_.end());
  candidates_.erase(std::remove_if(candidates_.begin(), candidates_.end(),
                                   [&](const Candidate& c) {
                                     return c.stored == stored ||
                                            std::binary_search(seen_.begin(), seen_.end(), c.stored);
                                   }),
                    candidates_.end());
  for (const Candidate& c : candidates_) seen_.push_back(c.stored);
  std::sort(seen_.begin(), seen_.end());

  // Rank in full only the likeliest by a cheap measure: the edits the
  // searches counted (words found by sound alone count three, and more for
  // each letter of length they differ by) and the frequency.
  for (Candidate& c : candidates_) {
    int edits = c.distance * ErrorModel::kPlainEdit;
    if (c.distance == kSoundOnly) {
      const int gap = static_cast<int>(c.stored.size()) - static_cast<int>(stored.size());
      edits += 20 * (gap < 0 ? -gap : gap);
    }
    c.score = edits + FrequencyPenalty(c.frequencyClass) + c.joints * kJointCost + c.unproductive * kProductiveStep;
  }
  const auto byScore = [](const Candidate& a, const Candidate& b) {
    return a.score != b.score ? a.score < b.score : a.stored < b.stored;
  };
  if (candidates_.size() > kRankedCandidates) {
    std::nth_element(candidates_.begin(), candidates_.begin() + kRankedCandidates, candidates_.end(), byScore);
    candidates_.resize(kRankedCandidates);
  }
  std::sort(candidates_.begin(), candidates_.end(), byScore);
  // The full cost, cut short once a candidate cannot beat the ones kept
  // (kept: more than are offered, since the verifier may turn some down).
  const std::size_t keep = options_.maxSuggestions * 2;
  for (Candidate c : candidates_) {
    const int penalty = FrequencyPenalty(c.frequencyClass) + c.joints * kJointCost + c.unproductive * kProductiveStep;
    int limit = kCostLimit;
    if (ranked_.size() >= keep) limit = std::min(limit, ranked_.back().score - penalty);
    if (limit < 0) continue;
    const int cost = model_.Cost(stored, c.stored, limit);
    if (cost > limit) continue;
    c.score = cost + penalty;
    c.cost = cost;
    ranked_.insert(std::upper_bound(ranked_.begin(), ranked_.end(), c, byScore), c);
    if (ranked_.size() > keep) ranked_.pop_back();
  }
  effort_.candidates += candidates_.size();
  candidates_.clear();
}

bool Suggester::Offer(const Candidate& candidate, CasePattern pattern, std::vector<std::u32string>& out) {
  std::u32string word;
  for (char c : candidate.stored) word += dictfile::StoredByteToUnicode(static_cast<unsigned char>(c));
  // Names keep the capitals their list gives them: teusday -> Tuesday.
  const std::uint64_t capitals =
      candidate.source ? candidate.source->Capitals(candidate.id, candidate.stored) : candidate.capitals;
  for (std::size_t i = 0; i < word.size() && i < 64; ++i) {
    if (capitals >> i & 1) word[i] = UpperLetter(word[i]);
  }
  const std::u32string shown = ApplyCasePattern(word, pattern);
  if (std::find(out.begin(), out.end(), shown) != out.end()) return false;
  ++effort_.verified;
  const auto bytes = text::ToScriptBytes(shown.data(), shown.data() + shown.size());
  if (!bytes || !verifier_.Holds(*bytes)) {
    // A capital the dictionary's letters cannot take back: try as stored.
    const auto plain = text::ToScriptBytes(word.data(), word.data() + word.size());
    if (!plain || shown == word || !verifier_.Holds(*plain)) return false;
  }
  out.push_back(shown);
  return true;
}

std::vector<std::u32string> Suggester::Suggest(const char32_t* begin, const char32_t* end) {
  effort_ = Effort{};
  std::vector<std::u32string> out;
  const auto bytes = text::ToScriptBytes(begin, end);
  if (!bytes) return out;
  const std::string stored = dictfile::NormaliseScriptWord(*bytes);
  if (stored.size() < 2 || stored.size() > 40) return out;

  candidates_.clear();
  ranked_.clear();
  seen_.clear();
  const int maxDistance = stored.size() <= 3 ? 1 : 2;
  const std::string key = PhoneticKey(stored);
  for (const SuggestionIndex* index : sources_) CollectByEdits(*index, stored, maxDistance, Walk::kForward);
  CollectSessionWords(stored, stored.size() >= kThreeEditLength ? 3 : maxDistance);
  Rank(stored);
  // The words with both edits in the first half, and those that sound the
  // same, come in only when no cheap slip explains the misspelling: they
  // cost two slips at least.
  if (ranked_.empty() || ranked_.front().cost > kOneCheapSlip) {
    for (const SuggestionIndex* index : sources_) {
      CollectByEdits(*index, stored, maxDistance, Walk::kBackward);
      if (key.size() >= 2) CollectBySound(*index, key, 0);
    }
    Rank(stored);
  }
  // Few good candidates: the word may be further off; try sounds nearby.
  const auto good =
      std::count_if(ranked_.begin(), ranked_.end(), [](const Candidate& c) { return c.cost <= kGoodCost; });
  if (static_cast<std::size_t>(good) < kEnoughGood) {
    for (const SuggestionIndex* index : sources_) {
      if (key.size() >= 4) CollectBySound(*index, key, 1);
      if (stored.size() >= kThreeEditLength) {
        CollectByEdits(*index, stored, 3, Walk::kForward);
        CollectByEdits(*index, stored, 3, Walk::kBackward);
      }
    }
    Rank(stored);
  }
  // Compounds of the parts, ranked by the same model; not looked for when
  // a common stored word is one slip away.
  const CasePattern pattern = CasePatternOf(begin, end);
  const bool oneSlip = std::any_of(ranked_.begin(), ranked_.end(), [](const Candidate& c) {
    return c.cost < kCompoundsBelow && c.score < kCommonBelow;
  });
  if (!compounds_.empty() && !oneSlip) {
    CollectCompounds(stored, pattern);
    Rank(stored);
  }
  for (const Candidate& c : ranked_) {
    if (out.size() >= options_.maxSuggestions) break;
    Offer(c, pattern, out);
  }
  return out;
}

}  // namespace lexiprobe::suggest
