#include "checking/checking_session.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "checking/compound_checker.h"
#include "checking/module_search.h"
#include "checking/plugin_checker.h"
#include "dictfile/compound_manifest.h"
#include "dictfile/dictionary_search.h"
#include "dictfile/dictionary_writer.h"
#include "dictfile/replacing_file.h"
#include "dictfile/word_list_formats.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"
#include "text/utf8_path.h"

namespace fs = std::filesystem;

namespace lexiprobe::cli {

namespace {

// The personal list as a dictionary of its own, in the temporary folder.
std::string BuildPersonalDictionary(const std::string& list) {
  DictionaryWriter writer;
  std::ifstream in(list, std::ios::binary);
  if (in) {
    const auto words = OpenWordList(in, list, Encoding::kUtf8);
    ListWord word;
    while (words->Next(word)) {
      if (word.skip == SkipReason::kNone) writer.Add(word.bytes);
    }
  } else if (fs::exists(list)) {
    throw InputError(list + ": cannot read the personal word list");
  }
  writer.Finish();
  std::random_device random;
  const std::string path =
      (fs::temp_directory_path() / ("lexiprobe-personal-" + std::to_string(random()) + ".lpd")).string();
  ReplacingFile file(path);
  if (!writer.Write(file.stream())) throw InputError(path + ": write failed");
  file.Commit();
  return path;
}

}  // namespace

CheckingSession::CheckingSession(const Options& options) : personalList_(options.personalList) {
  const SearchEnvironment environment = SearchEnvironment::OfThisProcess();
  const std::string modulePath = FindModule(environment);
  try {
    module_ = std::make_unique<minihost::Module>(modulePath);
  } catch (const minihost::HostError& error) {
    throw InputError(std::string("cannot load the plug-in: ") + error.what());
  }
  std::vector<WordChecker*> checkers;
  const auto folders = DictionaryFolders(environment);
  std::vector<std::string> paths;
  for (const std::string& name : options.dictionaries) {
    const std::string path = ResolveDictionary(name, folders);
    paths.push_back(path);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, path, name));
    checkers.push_back(checkers_.back().get());
  }
  if (personalList_) {
    personalDictionary_ = BuildPersonalDictionary(*personalList_);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, personalDictionary_, *personalList_));
    checkers.push_back(checkers_.back().get());
  }
  // Compounds only for a word no dictionary holds.
  for (std::size_t i = 0; options.compounds && i < paths.size(); ++i) {
    if (WordChecker* compounds = OpenCompounds(paths[i], options.dictionaries[i], checkers[i])) {
      checkers.push_back(compounds);
    }
  }
  checker_ = std::make_unique<SpellChecker>(std::move(checkers));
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
  checkers_.push_back(std::make_unique<CompoundChecker>(std::move(manifest), std::move(parts)));
  return checkers_.back().get();
}

CheckingSession::~CheckingSession() {
  checker_.reset();
  checkers_.clear();
  if (!personalDictionary_.empty()) {
    std::error_code ignored;
    fs::remove(personalDictionary_, ignored);
  }
}

void CheckingSession::SavePersonalList(const std::vector<std::string>& added) {
  if (!personalList_ || added.empty()) return;
  std::vector<std::string> words;
  std::set<std::string> seen;
  {
    std::ifstream in(*personalList_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && seen.insert(line).second) words.push_back(line);
    }
  }
  for (const std::string& word : added) {
    if (seen.insert(word).second) words.push_back(word);
  }
  ReplacingFile file(*personalList_);
  for (const std::string& word : words) std::fprintf(file.stream(), "%s\n", word.c_str());
  file.Commit();
}

}  // namespace lexiprobe::cli
