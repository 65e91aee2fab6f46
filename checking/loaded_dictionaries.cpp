/*
 * Owns the plug-in module and the checkers opened over it, and hands out plain pointers to them.
 * Those pointers stay good until this object is destroyed, because the vectors hold unique_ptrs
 * and ReopenChanged refreshes the checkers in place. A dictionary is opened first, then may be
 * given to OpenCompounds as main or wrapped by HeldToCase.
 */
#include "checking/loaded_dictionaries.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "checking/case_ruled_checker.h"
#include "checking/dictionary_compounds.h"
#include "checking/plugin_checker.h"
#include "dictfile/case_table.h"
#include "dictfile/compound_manifest.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"

namespace lexiprobe::checking {

LoadedDictionaries::LoadedDictionaries(const std::string& modulePath) {
  try {
    // A host error is turned into InputError, so the caller meets the same type as for bad files.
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
  compounds_.push_back(std::make_unique<DictionaryCompounds>(*module_, path, name, main));
  return compounds_.back().get();
}

WordChecker* LoadedDictionaries::HeldToCase(WordChecker* dictionary, const std::string& path, const std::string& name,
                                            bool caseRules) {
  const std::string tablePath = dictfile::CaseTablePath(path);
  dictfile::CaseTable table;
  // Without a table the dictionary itself is returned, unwrapped, so it adds nothing to
  // CasingsFor. The notice is left only when case rules were asked for.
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

WordChecker* LoadedDictionaries::HeldToCase(WordChecker* dictionary, dictfile::CaseTable table, bool caseRules) {
  caseRuled_.push_back(std::make_unique<CaseRuledChecker>(*dictionary, std::move(table), std::string(), caseRules));
  return caseRuled_.back().get();
}

std::vector<std::string> LoadedDictionaries::CasingsFor(std::string_view word) {
  std::vector<std::string> all, one;
  for (const auto& dictionary : caseRuled_) {
    dictionary->CasingsFor(word, one);
    for (std::string& casing : one) {
      // Keeps the first of equal casings, in the order the dictionaries were wrapped: two that
      // both offer "Monday" yield it once.
      if (std::find(all.begin(), all.end(), casing) == all.end()) all.push_back(std::move(casing));
    }
  }
  return all;
}

bool LoadedDictionaries::ReopenChanged() {
  bool reopened = false;
  // The call comes before the || so that one reopened file does not keep the others from being
  // checked.
  for (const auto& file : files_) reopened = file->ReopenIfChanged() || reopened;
  // After the dictionaries: a rebuilt one brings its own parts and rules.
  for (const auto& compounds : compounds_) reopened = compounds->ReloadIfChanged() || reopened;
  // The case tables come with their dictionaries.
  if (reopened) {
    // Any reopening, even of a single part file, reloads every wrapped dictionary's table.
    for (const auto& dictionary : caseRuled_) dictionary->Reload();
  }
  return reopened;
}

}  // namespace lexiprobe::checking
