#include "checking/session_suggestions.h"

#include <algorithm>

#include "checking/loaded_dictionaries.h"
#include "checking/spell_checker.h"
#include "suggest/compound_parts.h"
#include "suggest/dictionary_index.h"
#include "text/input_error.h"
#include "text/native_text.h"
#include "text/script_word.h"

namespace lexiprobe::checking {

SessionSuggestions::SessionSuggestions(SpellChecker& checker, std::vector<std::string> dictionaryPaths,
                                       std::unique_ptr<suggest::SuggestionIndex> personalIndex, bool compounds,
                                       LoadedDictionaries* casings)
    : checker_(checker),
      casings_(casings),
      dictionaryPaths_(std::move(dictionaryPaths)),
      personalIndex_(std::move(personalIndex)),
      compounds_(compounds) {}

SessionSuggestions::~SessionSuggestions() = default;

// Found in an open dictionary or taken in this session. The candidates'
// verdicts are not kept: they are many, and seldom asked again.
bool SessionSuggestions::Holds(std::string_view cp1252Word) {
  VerdictReason reason;
  const bool correct = checker_.CheckWithoutKeeping(cp1252Word, &reason) == Verdict::kCorrect;
  return correct && (reason == VerdictReason::kFound || reason == VerdictReason::kAccepted);
}

namespace {

bool SameState(const platform::FileStamp& a, const platform::FileStamp& b) {
  return a.SameFile(b) && a.size == b.size && a.modified == b.modified && a.statusChanged == b.statusChanged;
}

platform::FileStamp StampOrNone(const std::string& path) {
  platform::FileStamp stamp;
  if (!platform::StampOfPath(text::PathFromUtf8(path), &stamp)) stamp = platform::FileStamp();
  return stamp;
}

}  // namespace

void SessionSuggestions::Open() {
  suggest::WordVerifier& verifier = *this;
  suggester_ = std::make_unique<suggest::Suggester>(verifier);
  for (const std::string& path : dictionaryPaths_) {
    indexed_.push_back(Indexed{path, StampOrNone(path), StampOrNone(suggest::SuggestionIndex::PathFor(path))});
    bool madeHere = false;
    try {
      indexes_.push_back(suggest::OpenIndexFor(path, &madeHere));
    } catch (const text::InputError&) {
      indexes_.push_back(nullptr);  // the checker reports a dictionary it cannot read
    }
    if (madeHere && std::find(madeHere_.begin(), madeHere_.end(), path) == madeHere_.end()) {
      madeHere_.push_back(path);
    }
    if (indexes_.back()) suggester_->AddSource(*indexes_.back());
    if (compounds_) {
      if (auto parts = suggest::CompoundParts::Open(path)) {
        suggester_->AddCompounds(parts->suggester());
        compoundParts_.push_back(std::move(parts));
      }
    }
  }
  if (personalIndex_) suggester_->AddSource(*personalIndex_);
  for (const std::string& learned : learned_) suggester_->AddWord(learned);
}

std::vector<std::u32string> SessionSuggestions::Suggest(const std::vector<char32_t>& word) {
  if (!suggester_) Open();
  std::vector<std::u32string> found = suggester_->Suggest(word.data(), word.data() + word.size());
  // A word its dictionary holds in another case: that case comes first
  // (monday -> Monday, nasa -> NASA).
  const auto bytes = text::ToScriptBytes(word.data(), word.data() + word.size());
  if (!casings_ || !bytes) return found;
  std::vector<std::u32string> offered;
  for (const std::string& casing : casings_->CasingsFor(*bytes)) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    if (text::DecodeText(casing, text::Encoding::kCp1252, codePoints, bad))
      offered.emplace_back(codePoints.begin(), codePoints.end());
  }
  if (offered.empty()) return found;
  for (std::u32string& suggestion : found) {
    if (std::find(offered.begin(), offered.end(), suggestion) == offered.end())
      offered.push_back(std::move(suggestion));
  }
  return offered;
}

std::vector<std::u32string> SessionSuggestions::SuggestText(std::string_view text, text::Encoding encoding) {
  std::string scratch;
  std::string_view bytes;
  if (text::ScriptBytesOf(text, encoding, scratch, bytes) != text::ScriptWordStatus::kOk) return {};
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  if (!text::DecodeText(bytes, text::Encoding::kCp1252, codePoints, bad)) return {};
  return Suggest(codePoints);
}

void SessionSuggestions::Learn(const std::string& cp1252Word) {
  learned_.push_back(cp1252Word);
  if (suggester_) suggester_->AddWord(cp1252Word);
}

void SessionSuggestions::CloseChangedIndexes() {
  for (const Indexed& indexed : indexed_) {
    if (!SameState(StampOrNone(indexed.path), indexed.stamp) ||
        !SameState(StampOrNone(suggest::SuggestionIndex::PathFor(indexed.path)), indexed.indexStamp)) {
      suggester_.reset();
      indexes_.clear();
      compoundParts_.clear();
      indexed_.clear();
      return;
    }
  }
}

std::vector<std::string> SessionSuggestions::Notes(const std::vector<std::string>& except) const {
  std::vector<std::string> notes;
  for (const std::string& path : madeHere_) {
    if (std::find(except.begin(), except.end(), path) != except.end()) continue;
    notes.push_back(suggest::SuggestionIndex::PathFor(path) + ": no usable suggestion index (missing, outdated or " +
                    "damaged): suggestions came from the dictionary's words alone, without frequencies; building " +
                    "the dictionary again (lexiprobe build -o " + path +
                    " LIST..., or lexiprobe install-dict NAME) makes one");
  }
  return notes;
}

}  // namespace lexiprobe::checking
