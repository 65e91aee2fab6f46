#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "suggest/case_pattern.h"
#include "suggest/compound_suggester.h"
#include "suggest/error_model.h"
#include "suggest/graph_search.h"
#include "suggest/sound_search.h"
#include "suggest/suggestion_index.h"

namespace lexiprobe::suggest {

// Says whether the open dictionaries hold a word: the last word on every
// suggestion, so that none is offered that checking would not accept.
class WordVerifier {
 public:
  virtual ~WordVerifier() = default;
  // Windows-1252 bytes, as a script passes them.
  virtual bool Holds(std::string_view cp1252Word) = 0;
};

// Corrections for a misspelled word, best first. Candidates are the words of
// the indexes within two edits (one for words of up to three letters), and
// words that sound alike; they are ranked by what the slip would cost (see
// ErrorModel) against how common the word is, and each one is checked with
// the verifier before it is offered, in the misspelling's case pattern.
//
// Work per word is bounded whatever the word: the searches follow a fixed
// number of arcs at most, and only a fixed number of candidates is ranked
// in full. Memory is the indexes and buffers that are reused from word to
// word.
class Suggester {
 public:
  struct Options {
    std::size_t maxSuggestions = 10;
    // Whose neighbouring keys a slip is taken on (the language's).
    Keyboard keyboard = Keyboard::kQwerty;
  };

  explicit Suggester(WordVerifier& verifier) : Suggester(verifier, Options{}) {}
  Suggester(WordVerifier& verifier, Options options)
      : verifier_(verifier), options_(options), model_(options.keyboard) {}

  // Not owned; searched in the order added.
  void AddSource(const SuggestionIndex& index) { sources_.push_back(&index); }
  // Compounds of a language's parts, ranked with the indexes' words (not
  // owned).
  void AddCompounds(CompoundSuggester& compounds) { compounds_.push_back(&compounds); }
  // A word of this session (added to the personal list, or accepted).
  void AddWord(std::string_view cp1252Word);

  std::vector<std::u32string> Suggest(const char32_t* begin, const char32_t* end);

  // How hard the last Suggest worked, for benchmarks.
  struct Effort {
    std::size_t nodesVisited = 0;
    std::size_t candidates = 0;
    std::size_t verified = 0;
  };
  const Effort& lastEffort() const { return effort_; }

 private:
  struct Candidate {
    std::string stored;
    std::uint8_t distance;  // as the search counted it
    std::uint8_t frequencyClass;
    int score;                                // cost and frequency, lower is better
    int cost = 0;                             // the error model's alone
    const SuggestionIndex* source = nullptr;  // none for the session's words and compounds
    std::uint32_t id = 0;
    std::uint64_t capitals = 0;     // without a source: the places of its capitals
    std::uint8_t joints = 0;        // a compound's
    std::uint8_t unproductive = 0;  // a compound's: how few words its last part ends
  };
  enum class Walk { kForward, kBackward };
  void CollectByEdits(const SuggestionIndex& index, std::string_view stored, int maxDistance, Walk walk);
  void CollectBySound(const SuggestionIndex& index, std::string_view key, int maxDistance);
  void AddHits(const SuggestionIndex& index, Walk walk);
  void CollectCompounds(std::string_view stored, CasePattern pattern);
  // Ranks the candidates collected into ranked_, and empties them.
  void Rank(std::string_view stored);
  bool Offer(const Candidate& candidate, CasePattern pattern, std::vector<std::u32string>& out);

  WordVerifier& verifier_;
  Options options_;
  std::vector<const SuggestionIndex*> sources_;
  std::vector<CompoundSuggester*> compounds_;
  // One list per compound suggester; candidates_ and ranked_ point into them.
  std::vector<std::vector<CompoundCandidate>> compoundRounds_;
  // The session's words, stored forms, each with the letters it has (one
  // bit per byte value mod 32), to pass over quickly those too far to rank.
  struct SessionWord {
    std::string stored;
    std::uint32_t letters;
  };
  void CollectSessionWords(std::string_view stored, int maxDistance);
  std::vector<SessionWord> sessionWords_;
  std::unordered_set<std::string> sessionSeen_;
  std::vector<std::pair<int, std::size_t>> near_;  // a measure and a session word, reused
  GraphSearch search_;
  SoundSearch sounds_;
  ErrorModel model_;
  std::vector<SearchHit> hits_;
  WordGraph::Path path_;  // of the last hit numbered
  std::string reversed_;
  std::vector<Candidate> candidates_;
  std::vector<Candidate> ranked_;  // best first
  std::vector<std::string> seen_;  // sorted
  Effort effort_;
};

}  // namespace lexiprobe::suggest
