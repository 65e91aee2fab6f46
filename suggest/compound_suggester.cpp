#include "suggest/compound_suggester.h"

#include <algorithm>

namespace lexiprobe::suggest {

namespace {

// The compounds made before the fewest-edits ones are chosen: a bound on the
// work, whatever the parts.
constexpr std::size_t kMaxMade = 4 * CompoundSuggester::kMaxCandidates;

}  // namespace

void CompoundSuggester::Add(std::vector<CompoundCandidate>& out, const Chain& chain, const Part& last) {
  if (out.size() >= kMaxMade) return;
  CompoundCandidate candidate{std::string(), static_cast<std::uint8_t>(chain.distance + last.distance),
                              255,           chain.capital ? std::uint64_t{1} : 0,
                              chain.count,   static_cast<std::uint8_t>(last.words->Word(last.id).size())};
  auto append = [&](const Part& part) {
    candidate.stored += part.words->Word(part.id);
    candidate.frequencyClass = std::min(candidate.frequencyClass, part.words->FrequencyClass(part.id));
  };
  for (std::size_t i = 0; i < chain.count; ++i) append(chain.parts[i]);
  append(last);
  if (candidate.stored.size() > kMaxStored) return;
  out.push_back(std::move(candidate));
}

// The parts near the beginnings of the misspelling from `from` (near its
// ends with `atEnd`) that are long enough.
void CompoundSuggester::Gather(const std::vector<PartWords*>& sources, std::string_view stored, bool atEnd,
                               std::size_t from, int maxDistance, std::vector<Part>& parts) {
  const std::string_view rest = stored.substr(from);
  if (rest.size() < shortest_) return;
  for (PartWords* words : sources) {
    hits_.clear();
    if (atEnd) {
      words->NearEnd(rest, maxDistance, shortest_, rest.size() - shortest_, budget_, hits_);
    } else {
      words->NearBeginning(rest, maxDistance, shortest_, rest.size() - (from == 0 ? shortest_ : 0), budget_, hits_);
    }
    for (const PieceHit& hit : hits_) {
      if (words->Word(hit.id).size() >= min_) parts.push_back(Part{words, hit.id, hit.length, hit.distance});
    }
  }
}

void CompoundSuggester::Collect(std::string_view stored, std::vector<CompoundCandidate>& out) {
  out.clear();
  const std::size_t n = stored.size();
  min_ = std::max<std::size_t>(rules_.minLength, 1);
  // A part's piece of the misspelling may have lost a letter to a slip.
  shortest_ = std::max<std::size_t>(min_, 2) - 1;
  if (n < 2 * min_ || n > kMaxStored) return;
  for (auto& chains : chainsAt_) chains.clear();
  budget_ = kNodeBudget;

  // The first parts, each a chain of one.
  for (int capital = 0; capital < 2; ++capital) {
    found_.clear();
    Gather(capital ? places_.beginCapital : places_.begin, stored, false, 0, 1, found_);
    for (const Part& part : found_) {
      Chain chain;
      chain.parts[0] = part;
      chain.count = 1;
      chain.distance = part.distance;
      chain.capital = capital != 0;
      chainsAt_[part.length].push_back(chain);
    }
  }
  lasts_.clear();
  Gather(places_.end, stored, true, 0, 1, lasts_);
  if (lasts_.empty()) return;
  std::array<std::vector<const Part*>, kMaxStored + 1> lastsFrom;
  for (const Part& last : lasts_) lastsFrom[n - last.length].push_back(&last);

  const auto better = [](const Chain& a, const Chain& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.count < b.count;
  };
  std::size_t walks = 0;
  for (std::size_t at = shortest_; at + shortest_ <= n; ++at) {
    std::vector<Chain>& chains = chainsAt_[at];
    if (chains.empty()) continue;
    std::stable_sort(chains.begin(), chains.end(), better);
    if (chains.size() > kChainsAt) chains.resize(kChainsAt);
    for (const Chain& chain : chains) {
      const bool allowed = rules_.maxWords == 0 || chain.count + 1 <= rules_.maxWords;
      for (const Part* last : lastsFrom[at]) {
        if (allowed && chain.distance + last->distance <= kMaxEdits) Add(out, chain, *last);
      }
    }
    // Middle parts from here, within the edits the best chain has left.
    int left = std::min(1, kMaxEdits - chains.front().distance);
    const bool roomForMore = rules_.maxWords == 0 || chains.front().count + 2 <= rules_.maxWords;
    if (left < 0 || !roomForMore || chains.front().count + 1 >= kMaxParts) continue;
    // A walk that allows an edit visits far more nodes than one along the
    // piece: these are bounded in number.
    if (left > 0 && ++walks > kMaxMiddleWalks) left = 0;
    found_.clear();
    Gather(places_.middle, stored, false, at, left, found_);
    for (const Part& middle : found_) {
      const std::size_t next = at + middle.length;
      if (next + shortest_ > n) continue;
      for (const Chain& chain : chains) {
        if (chain.distance + middle.distance > kMaxEdits || chain.count + 1 >= kMaxParts) continue;
        Chain longer = chain;
        longer.parts[longer.count++] = middle;
        longer.distance = static_cast<std::uint8_t>(longer.distance + middle.distance);
        chainsAt_[next].push_back(longer);
      }
    }
  }

  // One of each compound, by its fewest edits; then the fewest edits first.
  std::sort(out.begin(), out.end(), [](const CompoundCandidate& a, const CompoundCandidate& b) {
    return a.stored != b.stored ? a.stored < b.stored : a.distance < b.distance;
  });
  out.erase(std::unique(out.begin(), out.end(),
                        [](const CompoundCandidate& a, const CompoundCandidate& b) { return a.stored == b.stored; }),
            out.end());
  std::stable_sort(out.begin(), out.end(),
                   [](const CompoundCandidate& a, const CompoundCandidate& b) { return a.distance < b.distance; });
  if (out.size() > kMaxCandidates) out.resize(kMaxCandidates);
}

}  // namespace lexiprobe::suggest
