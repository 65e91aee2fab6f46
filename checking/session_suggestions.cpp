/*
 * Produces suggestions for misspelled words from the session's dictionaries, the personal index
 * and the words learned. The suggester is built by Open at the first Suggest, which then puts
 * accepted casings of the word ahead of the suggester's finds. CloseChangedIndexes drops the
 * suggester when a dictionary or index file has changed, so that the next Suggest builds it
 * afresh. Dictionary files are held open from construction, which lets an index still be made
 * after a path has moved or vanished.
 */
#include "checking/session_suggestions.h"

#include <algorithm>

#include "checking/loaded_dictionaries.h"
#include "checking/private_dictionary.h"
#include "checking/spell_checker.h"
#include "minihost/native_path.h"
#include "minihost/read_only_file.h"
#include "suggest/compound_parts.h"
#include "suggest/dictionary_index.h"
#include "suggest/kept_index.h"
#include "text/input_error.h"
#include "text/native_text.h"
#include "text/script_word.h"

namespace lexiprobe::checking {

namespace {

// Null when the file cannot be opened; the callers store that as it is, and IndexOf then goes by
// the path alone.
std::unique_ptr<minihost::ReadOnlyFile> Hold(const std::string& path) {
  std::unique_ptr<minihost::ReadOnlyFile> file;
  if (minihost::ReadOnlyFile::Open(minihost::NativePathFromUtf8(path), &file) != kOk) return nullptr;
  return file;
}

// The path still names the file held, as it was opened.
bool StillNamed(const std::string& path, const minihost::ReadOnlyFile& held) {
  platform::FileStamp named;
  const platform::FileStamp& opened = held.stampAtOpen();
  return platform::StampOfPath(text::PathFromUtf8(path), &named) && named.SameFile(opened) &&
         named.size == opened.size && named.modified == opened.modified;
}

// Copies in blocks of 65536 bytes: a file of 150000 goes as 65536, 65536 and 18928. A failed read
// or short write returns false, which PrivateDictionary turns into an InputError.
bool CopyInto(const minihost::ReadOnlyFile& from, std::FILE* to) {
  std::vector<char> block(1 << 16);
  for (std::uint64_t at = 0; at < from.size();) {
    const std::uint64_t left = from.size() - at;
    const auto count = static_cast<std::uint32_t>(left < block.size() ? left : block.size());
    if (from.Read(at, block.data(), count) != kOk || std::fwrite(block.data(), 1, count, to) != count) return false;
    at += count;
  }
  return true;
}

}  // namespace

SessionSuggestions::SessionSuggestions(SpellChecker& checker, std::vector<std::string> dictionaryPaths,
                                       std::unique_ptr<suggest::SuggestionIndex> personalIndex, bool compounds,
                                       LoadedDictionaries* casings, std::string dataFolder, suggest::Keyboard keyboard)
    : checker_(checker),
      casings_(casings),
      personalIndex_(std::move(personalIndex)),
      dataFolder_(std::move(dataFolder)),
      compounds_(compounds),
      keyboard_(keyboard) {
  for (std::string& path : dictionaryPaths) {
    // Hold must run before the path is moved into the entry below.
    std::unique_ptr<minihost::ReadOnlyFile> file = Hold(path);
    dictionaries_.push_back(Held{std::move(path), std::move(file), {}});
  }
}

SessionSuggestions::~SessionSuggestions() = default;

// Found in an open dictionary or taken in this session. The candidates'
// verdicts are not kept: they are many, and seldom asked again.
bool SessionSuggestions::Holds(std::string_view cp1252Word) {
  VerdictReason reason;
  const bool correct = checker_.CheckWithoutKeeping(cp1252Word, &reason) == Verdict::kCorrect;
  // A word can be correct for other reasons than these two; such a verdict does not make it one to
  // suggest.
  return correct && (reason == VerdictReason::kFound || reason == VerdictReason::kAccepted);
}

namespace {

// Stricter than StillNamed: a change of status time alone also counts, so an index is read again
// sooner than a dictionary is reopened.
bool SameState(const platform::FileStamp& a, const platform::FileStamp& b) {
  return a.SameFile(b) && a.size == b.size && a.modified == b.modified && a.statusChanged == b.statusChanged;
}

platform::FileStamp StampOrNone(const std::string& path) {
  platform::FileStamp stamp;
  // A path without a file gives the default stamp, so that absence can be compared like any other
  // state.
  if (!platform::StampOfPath(text::PathFromUtf8(path), &stamp)) stamp = platform::FileStamp();
  return stamp;
}

}  // namespace

// The index beside the dictionary, or one made from it (kept for later
// sessions when it can be); when its path no longer names the file held
// (moved or deleted), one made from the file held, through a private copy. None when it cannot be made: checking goes
// on without that dictionary's suggestions.
std::unique_ptr<suggest::SuggestionIndex> SessionSuggestions::IndexOf(std::size_t dictionary,
                                                                      suggest::IndexOrigin* origin) {
  const Held& held = dictionaries_[dictionary];
  try {
    if (!held.file || StillNamed(held.path, *held.file)) return suggest::OpenIndexFor(held.path, dataFolder_, origin);
    // Made from the file held: the dictionary moved on, its index with it.
    // Kept nowhere and noted nowhere: no later session sees that file.
    const PrivateDictionary copy([&](std::FILE* to) { return CopyInto(*held.file, to); });
    return suggest::OpenIndexFor(copy.path());
  } catch (const text::InputError&) {
    return nullptr;
  }
}

// Builds the suggester from nothing, so it relies on indexes_ and compoundParts_ being empty:
// either it is the first call or CloseChangedIndexes has cleared them.
void SessionSuggestions::Open() {
  suggest::WordVerifier& verifier = *this;
  suggest::Suggester::Options options;
  options.keyboard = keyboard_;
  suggester_ = std::make_unique<suggest::Suggester>(verifier, options);
  for (std::size_t i = 0; i < dictionaries_.size(); ++i) {
    Held& held = dictionaries_[i];
    // Stamped before the index is opened, so that a change made during or after the opening shows
    // as a difference at the next CloseChangedIndexes.
    held.indexStamp = StampOrNone(suggest::SuggestionIndex::PathFor(held.path));
    auto origin = suggest::IndexOrigin::kBeside;
    indexes_.push_back(IndexOf(i, &origin));
    // Open can run several times in a session; a dictionary already noted is not noted again.
    const bool noted = std::any_of(standIns_.begin(), standIns_.end(),
                                   [&](const StandIn& standIn) { return standIn.dictionary == held.path; });
    if (indexes_.back() && origin != suggest::IndexOrigin::kBeside && !noted) {
      // Only these two origins have a kept file to point to. Any other leaves the path empty, and
      // Notes then omits the place.
      const bool kept = origin == suggest::IndexOrigin::kKept || origin == suggest::IndexOrigin::kMade;
      standIns_.push_back({held.path, kept ? suggest::KeptIndexPath(dataFolder_, held.path) : std::string()});
    }
    if (indexes_.back()) suggester_->AddSource(*indexes_.back());
    if (compounds_) {
      if (auto parts = suggest::CompoundParts::Open(dictionaries_[i].path)) {
        suggester_->AddCompounds(parts->suggester());
        // Stored so that the parts outlive the suggester that was given their own suggester.
        compoundParts_.push_back(std::move(parts));
      }
    }
  }
  if (personalIndex_) suggester_->AddSource(*personalIndex_);
  // Words learned before this point, or before an earlier suggester was dropped, are added again;
  // Learn itself adds to an open one only.
  for (const std::string& learned : learned_) suggester_->AddWord(learned);
}

std::vector<std::u32string> SessionSuggestions::Suggest(const std::vector<char32_t>& word) {
  if (!suggester_) Open();
  std::vector<std::u32string> found = suggester_->Suggest(word.data(), word.data() + word.size());
  // A word its dictionary holds in another case: that case comes first
  // (monday -> Monday, nasa -> NASA).
  const auto bytes = text::ToScriptBytes(word.data(), word.data() + word.size());
  // A word that cannot be put in script bytes cannot be looked up for casings, so the suggester's
  // finds are the whole answer.
  if (!bytes) return found;
  std::vector<std::string> casings = checker_.AcceptedCasings(*bytes);
  if (casings_) {
    for (std::string& casing : casings_->CasingsFor(*bytes)) {
      if (std::find(casings.begin(), casings.end(), casing) == casings.end()) casings.push_back(std::move(casing));
    }
  }
  std::vector<std::u32string> offered;
  for (const std::string& casing : casings) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    if (text::DecodeText(casing, text::Encoding::kCp1252, codePoints, bad))
      offered.emplace_back(codePoints.begin(), codePoints.end());
  }
  if (offered.empty()) return found;
  // The remaining finds follow in their own order, without those already offered as casings: with
  // casing Monday and finds Mondays, Monday, the result is Monday, Mondays.
  for (std::u32string& suggestion : found) {
    if (std::find(offered.begin(), offered.end(), suggestion) == offered.end())
      offered.push_back(std::move(suggestion));
  }
  return offered;
}

// Text that does not convert to script bytes yields no suggestions rather than an error. The
// converted bytes are decoded as Windows-1252, whatever encoding the text came in.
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
  // If a dictionary and its index are both deleted, the index stamp differs and the indexes are
  // dropped, but the dictionary file stays held. The next Open then makes an index from a copy of
  // it.
  bool changed = false;
  for (Held& held : dictionaries_) {
    // An index written, cut short or replaced since it was read.
    if (!SameState(StampOrNone(suggest::SuggestionIndex::PathFor(held.path)), held.indexStamp)) changed = true;
    // A path that names nothing leaves the file held as it was.
    platform::FileStamp named;
    if (!platform::StampOfPath(text::PathFromUtf8(held.path), &named)) continue;
    if (held.file && StillNamed(held.path, *held.file)) continue;
    // If this fails the entry holds null, and the next call tries again as long as the path names
    // something.
    held.file = Hold(held.path);
    changed = true;
  }
  if (!changed) return;
  // The suggester goes before the indexes and compound parts it was given as sources.
  // personalIndex_ and learned_ stay, for Open to add to the next one.
  suggester_.reset();
  indexes_.clear();
  compoundParts_.clear();
}

std::vector<std::string> SessionSuggestions::Notes(const std::vector<std::string>& except) const {
  std::vector<std::string> notes;
  for (const StandIn& standIn : standIns_) {
    const std::string& path = standIn.dictionary;
    // Dictionaries the caller names in except get no note; paths are compared as exact strings.
    if (std::find(except.begin(), except.end(), path) != except.end()) continue;
    const std::string where = standIn.kept.empty() ? "" : " (through the index made from them in " + standIn.kept + ")";
    notes.push_back(suggest::SuggestionIndex::PathFor(path) + ": no usable suggestion index (missing, outdated or " +
                    "damaged): suggestions came from the dictionary's words alone, without frequencies" + where +
                    "; building the dictionary again (lexiprobe build -o " + path +
                    " LIST..., or lexiprobe install-dict NAME) makes one");
  }
  return notes;
}

}  // namespace lexiprobe::checking
