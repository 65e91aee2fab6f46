#include "suggest/suggester.h"

#include <algorithm>

#include "cli/stored_bytes.h"
#include "cli/text_encoding.h"
#include "suggest/case_pattern.h"
#include "suggest/phonetic_key.h"

namespace lexiprobe::suggest {

namespace {

constexpr std::size_t kNodeBudget = 400000;   // per trie search
constexpr std::size_t kRankedCandidates = 160;
constexpr int kCostLimit = 400;
// Each step of frequency class is worth this much of an edit's cost; the
// commonest words (class 36, "the") pay nothing.
constexpr int kClassWeight = 4;
constexpr int kTopClass = 36;
constexpr int kSoundOnly = 3;  // distance given to words found by sound alone

int FrequencyPenalty(std::uint8_t frequencyClass) {
  return (kTopClass - std::min<int>(frequencyClass, kTopClass)) * kClassWeight;
}

}  // namespace

void Suggester::AddWord(std::string_view cp1252Word) {
  const std::string stored = cli::NormaliseScriptWord(cp1252Word);
  if (stored.size() < 2 || stored.size() > 40) return;
  if (std::find(sessionWords_.begin(), sessionWords_.end(), stored) == sessionWords_.end()) {
    sessionWords_.push_back(stored);
  }
}

void Suggester::Collect(const SuggestionIndex& index, std::string_view stored, int maxDistance,
                        std::string_view key) {
  hits_.clear();
  search_.Run(index.words(), stored, maxDistance, kNodeBudget, hits_);
  effort_.nodesVisited += search_.visited();
  const std::size_t byEdits = hits_.size();
  if (key.size() >= 2) {
    search_.Run(index.sounds(), key, key.size() >= 4 ? 1 : 0, kNodeBudget, hits_);
    effort_.nodesVisited += search_.visited();
  }
  for (std::size_t h = 0; h < hits_.size(); ++h) {
    const std::string_view word = index.Word(hits_[h].id);
    if (word.size() < 2) continue;
    const auto distance = static_cast<std::uint8_t>(h < byEdits ? hits_[h].distance : kSoundOnly);
    candidates_.push_back(Candidate{word, distance, index.FrequencyClass(hits_[h].id), 0});
  }
}

bool Suggester::Offer(std::string_view stored, const char32_t* begin, const char32_t* end,
                      std::vector<std::u32string>& out) {
  std::u32string word;
  for (char c : stored) word += cli::StoredByteToUnicode(static_cast<unsigned char>(c));
  const std::u32string shown = ApplyCasePattern(word, CasePatternOf(begin, end));
  if (std::find(out.begin(), out.end(), shown) != out.end()) return false;
  ++effort_.verified;
  const auto bytes = cli::ToScriptBytes(shown.data(), shown.data() + shown.size());
  if (!bytes || !verifier_.Holds(*bytes)) {
    // A capital the dictionary's letters cannot take back: try as stored.
    const auto plain = cli::ToScriptBytes(word.data(), word.data() + word.size());
    if (!plain || shown == word || !verifier_.Holds(*plain)) return false;
  }
  out.push_back(shown);
  return true;
}

std::vector<std::u32string> Suggester::Suggest(const char32_t* begin, const char32_t* end) {
  effort_ = Effort{};
  std::vector<std::u32string> out;
  const auto bytes = cli::ToScriptBytes(begin, end);
  if (!bytes) return out;
  const std::string stored = cli::NormaliseScriptWord(*bytes);
  if (stored.size() < 2 || stored.size() > 40) return out;

  candidates_.clear();
  const int maxDistance = stored.size() <= 3 ? 1 : 2;
  const std::string key = PhoneticKey(stored);
  for (const SuggestionIndex* index : sources_) Collect(*index, stored, maxDistance, key);
  for (const std::string& word : sessionWords_) candidates_.push_back(Candidate{word, 0, 0, 0});
  effort_.candidates = candidates_.size();

  // The same word from several sources or by both searches: keep its best.
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.stored != b.stored ? a.stored < b.stored : a.distance < b.distance;
  });
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                [](const Candidate& a, const Candidate& b) { return a.stored == b.stored; }),
                    candidates_.end());
  candidates_.erase(std::remove_if(candidates_.begin(), candidates_.end(),
                                   [&](const Candidate& c) { return c.stored == stored; }),
                    candidates_.end());
  // Rank in full only the likeliest by a cheap measure.
  if (candidates_.size() > kRankedCandidates) {
    for (Candidate& c : candidates_) c.score = c.distance * ErrorModel::kPlainEdit + FrequencyPenalty(c.frequencyClass);
    std::nth_element(candidates_.begin(), candidates_.begin() + kRankedCandidates, candidates_.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    candidates_.resize(kRankedCandidates);
  }
  for (Candidate& c : candidates_) {
    c.score = model_.Cost(stored, c.stored, kCostLimit) + FrequencyPenalty(c.frequencyClass);
  }
  std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
    return a.score != b.score ? a.score < b.score : a.stored < b.stored;
  });
  for (const Candidate& c : candidates_) {
    if (out.size() >= options_.maxSuggestions) break;
    if (c.score > kCostLimit + FrequencyPenalty(0)) break;
    Offer(c.stored, begin, end, out);
  }
  return out;
}

}  // namespace lexiprobe::suggest
