#include "checking/checking_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "checking/case_ruled_checker.h"
#include "checking/compound_checker.h"
#include "checking/module_search.h"
#include "checking/plugin_checker.h"
#include "checking/private_dictionary.h"
#include "dictfile/case_table.h"
#include "dictfile/compound_manifest.h"
#include "dictfile/dictionary_search.h"
#include "dictfile/dictionary_writer.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"
#include "suggest/dictionary_index.h"
#include "suggest/suggester.h"
#include "text/native_text.h"
#include "text/script_word.h"

namespace fs = std::filesystem;

namespace lexiprobe::checking {

// Suggestions are offered only when checking accepts them: found in an
// open dictionary or taken in this session.
class CheckingSession::Verifier : public suggest::WordVerifier {
 public:
  explicit Verifier(SpellChecker& checker) : checker_(checker) {}
  bool Holds(std::string_view cp1252Word) override {
    VerdictReason reason;
    const bool correct = checker_.Check(std::string(cp1252Word), &reason) == Verdict::kCorrect;
    return correct && (reason == VerdictReason::kFound || reason == VerdictReason::kAccepted);
  }

 private:
  SpellChecker& checker_;
};

CheckingSession::CheckingSession(const Options& options) : suggest_(options.suggest) {
  const dictfile::SearchEnvironment environment = dictfile::SearchEnvironment::OfThisProcess();
  const std::string modulePath = FindModule(environment);
  try {
    module_ = std::make_unique<minihost::Module>(modulePath);
  } catch (const minihost::HostError& error) {
    throw text::InputError(std::string("cannot load the plug-in: ") + error.what());
  }
  std::vector<WordChecker*> checkers;
  SpellChecker::Options checking;
  checking.keepVerdicts = options.keepVerdicts;
  if (options.language) checking.languages.push_back(*options.language);
  const auto folders = dictfile::DictionaryFolders(environment);
  std::vector<std::string> paths;
  std::vector<WordChecker*> folded;  // the dictionaries as the plug-in answers, for the compounds
  for (const std::string& name : options.dictionaries) {
    const std::string path = dictfile::ResolveDictionary(name, folders);
    paths.push_back(path);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, path, name));
    folded.push_back(checkers_.back().get());
    checkers.push_back(WithCaseRules(*checkers_.back(), path, name, options.caseRules));
    const Language language = LanguageOfDictionary(name);
    if (!options.language && language != Language::kOther) checking.languages.push_back(language);
    dictionaryPaths_.push_back(path);
  }
  if (options.personalList) {
    personalList_.emplace(*options.personalList);
    dictfile::DictionaryWriter writer;
    personalList_->ReadInto(writer);
    writer.Finish();
    personalDictionary_ = std::make_unique<PrivateDictionary>(writer);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, personalDictionary_->path(), personalList_->path()));
    checkers.push_back(checkers_.back().get());
    // Its words for suggestions (a few: made here, in memory), while the
    // file is still there.
    if (suggest_) personalIndex_ = suggest::OpenIndexFor(personalDictionary_->path());
    // The module has it open: nothing of it need stay on disk.
    personalDictionary_->Remove();
  }
  // Compounds only for a word no dictionary holds.
  for (std::size_t i = 0; options.compounds && i < paths.size(); ++i) {
    if (WordChecker* compounds = OpenCompounds(paths[i], options.dictionaries[i], folded[i])) {
      checkers.push_back(compounds);
    }
  }
  checker_ = std::make_unique<SpellChecker>(std::move(checkers), std::move(checking));
}

std::vector<std::string> CheckingSession::DamageReport() const {
  std::vector<std::string> lines;
  for (const SpellChecker::Damage& d : checker_->damage()) {
    lines.push_back(d.dictionary + ": the dictionary is damaged: " + d.cause + "; " + std::to_string(d.words) +
                    (d.words == 1 ? " lookup" : " lookups") + " failed; run lexiprobe verify " + d.file);
  }
  return lines;
}

// A dictionary held to the casings its case table allows; without one
// (built by an older lexiprobe or another tool) it folds case as before,
// and the session says how to get the rules.
WordChecker* CheckingSession::WithCaseRules(PluginChecker& dictionary, const std::string& path,
                                            const std::string& name, bool caseRules) {
  const std::string tablePath = dictfile::CaseTablePath(path);
  dictfile::CaseTable table;
  if (!table.Load(tablePath)) {
    if (!caseRules) return &dictionary;
    notices_.push_back(name + ": no case table beside it (" + tablePath +
                       "): its words are taken in every case; build the dictionary again with lexiprobe build "
                       "to check case as its lists spell the words");
    return &dictionary;
  }
  caseRuled_.push_back(std::make_unique<CaseRuledChecker>(dictionary, std::move(table), tablePath, caseRules));
  return caseRuled_.back().get();
}

// The compound parts beside a dictionary, when its manifest is there: each
// part file open in a script instance of its own.
WordChecker* CheckingSession::OpenCompounds(const std::string& path, const std::string& name, WordChecker* main) {
  const std::string manifestPath = dictfile::CompoundManifestPath(path);
  std::ifstream in(text::PathFromUtf8(manifestPath), std::ios::binary);
  if (!in) return nullptr;
  dictfile::CompoundManifest manifest = dictfile::ReadCompoundManifest(in, manifestPath);
  auto open = [&](int part) -> WordChecker* {
    const std::string partPath = dictfile::CompoundPartPath(path, part);
    std::error_code ignored;
    if (!fs::exists(text::PathFromUtf8(partPath), ignored)) return nullptr;
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, partPath, dictfile::CompoundPartPath(name, part)));
    return checkers_.back().get();
  };
  CompoundChecker::Parts parts;
  parts.begin = open(dictfile::kBeginParts);
  parts.beginCapital = open(dictfile::kBeginCapitalParts);
  parts.middle = open(dictfile::kMiddleParts);
  parts.middleCapital = open(dictfile::kMiddleCapitalParts);
  parts.end = open(dictfile::kEndParts);
  parts.endCapital = open(dictfile::kEndCapitalParts);
  parts.endOfCapitalised = open(dictfile::kEndOfCapitalisedParts);
  parts.forbidden = open(dictfile::kForbiddenWords);
  parts.main = main;
  for (int rule = 0; rule < manifest.ruleParts; ++rule) parts.rules.push_back(open(dictfile::kRuleParts + rule));
  compounds_.push_back(std::make_unique<CompoundChecker>(name, std::move(manifest), std::move(parts)));
  return compounds_.back().get();
}

CheckingSession::~CheckingSession() {
  suggester_.reset();
  indexes_.clear();
  checker_.reset();
  checkers_.clear();
}

void CheckingSession::ReopenChangedDictionaries() {
  bool reopened = false;
  for (const auto& checker : checkers_) reopened = checker->ReopenIfChanged() || reopened;
  // A verdict may have changed with the file, and the case table with it.
  if (reopened) {
    for (const auto& dictionary : caseRuled_) dictionary->Reload();
    checker_->ForgetVerdicts();
  }
  // A dictionary written since its index was opened: a new index, when one
  // is next needed.
  for (const Indexed& indexed : indexed_) {
    std::error_code error;
    const auto size = std::filesystem::file_size(text::PathFromUtf8(indexed.path), error);
    const auto written =
        std::filesystem::last_write_time(text::PathFromUtf8(indexed.path), error).time_since_epoch().count();
    if (error || size != indexed.size || written != indexed.written) {
      suggester_.reset();
      indexes_.clear();
      indexed_.clear();
      break;
    }
  }
}

void CheckingSession::OpenSuggester() {
  verifier_ = std::make_unique<Verifier>(*checker_);
  suggester_ = std::make_unique<suggest::Suggester>(*verifier_);
  for (const std::string& path : dictionaryPaths_) {
    std::error_code error;
    const auto size = std::filesystem::file_size(text::PathFromUtf8(path), error);
    const auto written = std::filesystem::last_write_time(text::PathFromUtf8(path), error).time_since_epoch().count();
    indexed_.push_back(Indexed{path, error ? 0 : size, static_cast<std::int64_t>(written)});
    indexes_.push_back(suggest::OpenIndexFor(path));
    if (indexes_.back()) suggester_->AddSource(*indexes_.back());
  }
  if (personalIndex_) suggester_->AddSource(*personalIndex_);
  for (const std::string& learned : learned_) suggester_->AddWord(learned);
}

std::vector<std::u32string> CheckingSession::Suggest(const std::vector<char32_t>& word) {
  if (!suggest_) return {};
  if (!suggester_) OpenSuggester();
  std::vector<std::u32string> found = suggester_->Suggest(word.data(), word.data() + word.size());
  // A word its dictionary holds in another case: that case comes first
  // (monday -> Monday, nasa -> NASA).
  const auto bytes = text::ToScriptBytes(word.data(), word.data() + word.size());
  if (!bytes || caseRuled_.empty()) return found;
  std::vector<std::u32string> recased;
  std::vector<std::string> casings;
  for (const auto& dictionary : caseRuled_) {
    dictionary->CasingsFor(*bytes, casings);
    for (const std::string& casing : casings) {
      std::vector<char32_t> codePoints;
      std::size_t bad = 0;
      if (!text::DecodeText(casing, text::Encoding::kCp1252, codePoints, bad)) continue;
      std::u32string shown(codePoints.begin(), codePoints.end());
      if (std::find(recased.begin(), recased.end(), shown) == recased.end()) recased.push_back(std::move(shown));
    }
  }
  if (recased.empty()) return found;
  for (std::u32string& suggestion : found) {
    if (std::find(recased.begin(), recased.end(), suggestion) == recased.end()) recased.push_back(std::move(suggestion));
  }
  return recased;
}

std::vector<std::u32string> CheckingSession::SuggestText(std::string_view text, text::Encoding encoding) {
  if (!suggest_) return {};
  std::string scratch;
  std::string_view bytes;
  if (text::ScriptBytesOf(text, encoding, scratch, bytes) != text::ScriptWordStatus::kOk) return {};
  std::vector<char32_t> codePoints;
  std::size_t bad = 0;
  if (!text::DecodeText(bytes, text::Encoding::kCp1252, codePoints, bad)) return {};
  return Suggest(codePoints);
}

void CheckingSession::Learn(const std::string& cp1252Word) {
  if (!suggest_) return;
  learned_.push_back(cp1252Word);
  if (suggester_) suggester_->AddWord(cp1252Word);
}

void CheckingSession::SavePersonalList(const std::vector<std::string>& added) {
  if (!personalList_ || added.empty()) return;
  PersonalList::SaveOutcome outcome = personalList_->Save(added);
  saveFailure_ = std::move(outcome.failure);
  for (std::string& word : outcome.leftOut) {
    if (std::find(leftOut_.begin(), leftOut_.end(), word) == leftOut_.end()) leftOut_.push_back(std::move(word));
  }
}

std::vector<std::string> CheckingSession::Problems() const {
  std::vector<std::string> problems;
  if (!saveFailure_.empty()) problems.push_back("personal list not saved: " + saveFailure_);
  if (!leftOut_.empty()) {
    std::string words;
    for (const std::string& word : leftOut_) words += (words.empty() ? "" : ", ") + word.substr(0, 60);
    problems.push_back(personalList_->path() + ": " + std::to_string(leftOut_.size()) +
                       " word(s) not saved, since the list would not give them back when read: " + words);
  }
  return problems;
}

}  // namespace lexiprobe::checking
