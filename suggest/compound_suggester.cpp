#include "suggest/compound_suggester.h"

#include <algorithm>
#include <array>

namespace lexiprobe::suggest {

namespace {

// The compounds made before the fewest-edits ones are chosen: a bound on the
// work, whatever the parts.
constexpr std::size_t kMaxMade = 4 * CompoundSuggester::kMaxCandidates;
constexpr std::size_t kMaxStored = 40;

}  // namespace

void CompoundSuggester::Add(std::vector<CompoundCandidate>& out, const Part* parts, std::size_t count, int distance) {
  if (out.size() >= kMaxMade) return;
  CompoundCandidate candidate{std::string(), static_cast<std::uint8_t>(distance), 255,
                              parts[0].capital ? std::uint64_t{1} : 0, static_cast<std::uint8_t>(count - 1)};
  for (std::size_t i = 0; i < count; ++i) {
    candidate.stored += parts[i].words->Word(parts[i].id);
    candidate.frequencyClass = std::min(candidate.frequencyClass, parts[i].words->FrequencyClass(parts[i].id));
  }
  if (candidate.stored.size() > kMaxStored) return;
  out.push_back(std::move(candidate));
}

void CompoundSuggester::Collect(std::string_view stored, std::vector<CompoundCandidate>& out) {
  out.clear();
  const std::size_t n = stored.size();
  const std::size_t min = std::max<std::size_t>(rules_.minLength, 1);
  if (n < 2 * min || n > kMaxStored) return;
  // A part's piece of the misspelling may have lost a letter to a slip.
  const std::size_t shortest = std::max<std::size_t>(min, 2) - 1;

  auto gather = [&](const std::vector<PartWords*>& sources, bool capital, bool atEnd, std::vector<Part>& parts) {
    for (PartWords* words : sources) {
      hits_.clear();
      if (atEnd) {
        words->NearEnd(stored, 1, shortest, n - shortest, hits_);
      } else {
        words->NearBeginning(stored, 1, shortest, n - shortest, hits_);
      }
      for (const PieceHit& hit : hits_) {
        if (words->Word(hit.id).size() >= min) parts.push_back(Part{words, hit.id, hit.length, hit.distance, capital});
      }
    }
  };
  firsts_.clear();
  lasts_.clear();
  gather(places_.begin, false, false, firsts_);
  gather(places_.beginCapital, true, false, firsts_);
  gather(places_.end, false, true, lasts_);
  if (firsts_.empty() || lasts_.empty()) return;
  const auto byDistance = [](const Part& a, const Part& b) { return a.distance < b.distance; };
  std::stable_sort(firsts_.begin(), firsts_.end(), byDistance);
  std::stable_sort(lasts_.begin(), lasts_.end(), byDistance);

  // Where each piece may start, the last parts that begin there.
  std::array<std::vector<const Part*>, kMaxStored + 1> lastsFrom;
  for (const Part& last : lasts_) lastsFrom[n - last.length].push_back(&last);

  Part parts[3];
  for (const Part& first : firsts_) {
    for (const Part* last : lastsFrom[first.length]) {
      const int distance = first.distance + last->distance;
      if (distance > kMaxEdits) continue;
      parts[0] = first;
      parts[1] = *last;
      Add(out, parts, 2, distance);
    }
  }

  // Three parts: the pieces between a first and a last part that took one
  // edit at most, the fewest edits first.
  if (rules_.maxWords == 0 || rules_.maxWords >= 3) {
    std::array<int, kMaxStored + 1> firstAt, lastFrom;
    firstAt.fill(kMaxEdits + 1);
    lastFrom.fill(kMaxEdits + 1);
    for (const Part& first : firsts_) firstAt[first.length] = std::min<int>(firstAt[first.length], first.distance);
    for (const Part& last : lasts_) {
      lastFrom[n - last.length] = std::min<int>(lastFrom[n - last.length], last.distance);
    }
    struct Span {
      std::size_t from, to;
      int distance;
    };
    std::vector<Span> spans;
    for (std::size_t i = shortest; i < n; ++i) {
      for (std::size_t j = i + shortest; j + shortest <= n; ++j) {
        const int distance = firstAt[i] + lastFrom[j];
        if (distance <= 1) spans.push_back(Span{i, j, distance});
      }
    }
    std::stable_sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.distance < b.distance; });
    if (spans.size() > kMaxMiddlePieces) spans.resize(kMaxMiddlePieces);
    for (const Span& span : spans) {
      middles_.clear();
      for (PartWords* words : places_.middle) {
        hits_.clear();
        words->Near(stored.substr(span.from, span.to - span.from), 1 - span.distance, hits_);
        for (const PieceHit& hit : hits_) {
          if (words->Word(hit.id).size() >= min)
            middles_.push_back(Part{words, hit.id, hit.length, hit.distance, false});
        }
      }
      for (const Part& first : firsts_) {
        if (first.length != span.from) continue;
        for (const Part& middle : middles_) {
          for (const Part* last : lastsFrom[span.to]) {
            const int distance = first.distance + middle.distance + last->distance;
            if (distance > kMaxEdits) continue;
            parts[0] = first;
            parts[1] = middle;
            parts[2] = *last;
            Add(out, parts, 3, distance);
          }
        }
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
