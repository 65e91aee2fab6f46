#include "checking/loaded_dictionaries.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "checking/case_ruled_checker.h"
#include "checking/compound_checker.h"
#include "checking/plugin_checker.h"
#include "dictfile/case_table.h"
#include "dictfile/compound_manifest.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::checking {

LoadedDictionaries::LoadedDictionaries(const std::string& modulePath) {
  try {
    module_ = std::make_unique<minihost::Module>(modulePath);
  } catch (const minihost::HostError& error) {
    throw text::InputError(std::string("cannot load the plug-in: ") + error.what());
  }
}

// The members go in reverse: every instance is closed before the module.
LoadedDictionaries::~LoadedDictionaries() = default;

WordChecker* LoadedDictionaries::Open(const std::string& path, const std::string& shownName) {
  files_.push_back(std::make_unique<PluginChecker>(*module_, path, shownName));
  return files_.back().get();
}

WordChecker* LoadedDictionaries::OpenCompounds(const std::string& path, const std::string& name, WordChecker* main) {
  const std::string manifestPath = dictfile::CompoundManifestPath(path);
  std::ifstream in(text::PathFromUtf8(manifestPath), std::ios::binary);
  if (!in) return nullptr;
  dictfile::CompoundManifest manifest = dictfile::ReadCompoundManifest(in, manifestPath);
  auto open = [&](int part) -> WordChecker* {
    const std::string partPath = dictfile::CompoundPartPath(path, part);
    std::error_code ignored;
    if (!fs::exists(text::PathFromUtf8(partPath), ignored)) return nullptr;
    return Open(partPath, dictfile::CompoundPartPath(name, part));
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

WordChecker* LoadedDictionaries::HeldToCase(WordChecker* dictionary, const std::string& path, const std::string& name,
                                            bool caseRules) {
  const std::string tablePath = dictfile::CaseTablePath(path);
  dictfile::CaseTable table;
  if (!table.Load(tablePath)) {
    if (caseRules) {
      notices_.push_back(name + ": no case table beside it (" + tablePath +
                         "): its words are taken in every case; build the dictionary again with lexiprobe build "
                         "to check case as its lists spell the words");
    }
    return dictionary;
  }
  caseRuled_.push_back(std::make_unique<CaseRuledChecker>(*dictionary, std::move(table), tablePath, caseRules));
  return caseRuled_.back().get();
}

std::vector<std::string> LoadedDictionaries::CasingsFor(std::string_view word) {
  std::vector<std::string> all, one;
  for (const auto& dictionary : caseRuled_) {
    dictionary->CasingsFor(word, one);
    for (std::string& casing : one) {
      if (std::find(all.begin(), all.end(), casing) == all.end()) all.push_back(std::move(casing));
    }
  }
  return all;
}

bool LoadedDictionaries::ReopenChanged() {
  bool reopened = false;
  for (const auto& file : files_) reopened = file->ReopenIfChanged() || reopened;
  // The case tables come with their dictionaries.
  if (reopened) {
    for (const auto& dictionary : caseRuled_) dictionary->Reload();
  }
  return reopened;
}

}  // namespace lexiprobe::checking
