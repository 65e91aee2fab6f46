#include "checking/checking_session.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "checking/compound_checker.h"
#include "checking/module_search.h"
#include "checking/plugin_checker.h"
#include "checking/private_dictionary.h"
#include "dictfile/compound_manifest.h"
#include "dictfile/dictionary_search.h"
#include "dictfile/dictionary_writer.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::cli {

CheckingSession::CheckingSession(const Options& options) {
  const SearchEnvironment environment = SearchEnvironment::OfThisProcess();
  const std::string modulePath = FindModule(environment);
  try {
    module_ = std::make_unique<minihost::Module>(modulePath);
  } catch (const minihost::HostError& error) {
    throw InputError(std::string("cannot load the plug-in: ") + error.what());
  }
  std::vector<WordChecker*> checkers;
  SpellChecker::Options checking;
  checking.keepVerdicts = options.keepVerdicts;
  if (options.language) checking.languages.push_back(*options.language);
  const auto folders = DictionaryFolders(environment);
  std::vector<std::string> paths;
  for (const std::string& name : options.dictionaries) {
    const std::string path = ResolveDictionary(name, folders);
    paths.push_back(path);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, path, name));
    checkers.push_back(checkers_.back().get());
    const Language language = LanguageOfDictionary(name);
    if (!options.language && language != Language::kOther) checking.languages.push_back(language);
  }
  if (options.personalList) {
    personalList_.emplace(*options.personalList);
    DictionaryWriter writer;
    personalList_->ReadInto(writer);
    writer.Finish();
    personalDictionary_ = std::make_unique<PrivateDictionary>(writer);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, personalDictionary_->path(), personalList_->path()));
    checkers.push_back(checkers_.back().get());
    // The module has it open: nothing of it need stay on disk.
    personalDictionary_->Remove();
  }
  // Compounds only for a word no dictionary holds.
  for (std::size_t i = 0; options.compounds && i < paths.size(); ++i) {
    if (WordChecker* compounds = OpenCompounds(paths[i], options.dictionaries[i], checkers[i])) {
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

// The compound parts beside a dictionary, when its manifest is there: each
// part file open in a script instance of its own.
WordChecker* CheckingSession::OpenCompounds(const std::string& path, const std::string& name, WordChecker* main) {
  const std::string manifestPath = CompoundManifestPath(path);
  std::ifstream in(PathFromUtf8(manifestPath), std::ios::binary);
  if (!in) return nullptr;
  CompoundManifest manifest = ReadCompoundManifest(in, manifestPath);
  auto open = [&](int part) -> WordChecker* {
    const std::string partPath = CompoundPartPath(path, part);
    std::error_code ignored;
    if (!fs::exists(PathFromUtf8(partPath), ignored)) return nullptr;
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, partPath, CompoundPartPath(name, part)));
    return checkers_.back().get();
  };
  CompoundChecker::Parts parts;
  parts.begin = open(kBeginParts);
  parts.beginCapital = open(kBeginCapitalParts);
  parts.middle = open(kMiddleParts);
  parts.middleCapital = open(kMiddleCapitalParts);
  parts.end = open(kEndParts);
  parts.endCapital = open(kEndCapitalParts);
  parts.endOfCapitalised = open(kEndOfCapitalisedParts);
  parts.forbidden = open(kForbiddenWords);
  parts.main = main;
  for (int rule = 0; rule < manifest.ruleParts; ++rule) parts.rules.push_back(open(kRuleParts + rule));
  compounds_.push_back(std::make_unique<CompoundChecker>(name, std::move(manifest), std::move(parts)));
  return compounds_.back().get();
}

CheckingSession::~CheckingSession() {
  checker_.reset();
  checkers_.clear();
}

void CheckingSession::ReopenChangedDictionaries() {
  bool reopened = false;
  for (const auto& checker : checkers_) reopened = checker->ReopenIfChanged() || reopened;
  // A verdict may have changed with the file.
  if (reopened) checker_->ForgetVerdicts();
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

}  // namespace lexiprobe::cli
