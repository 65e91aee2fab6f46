#include "checking/checking_session.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "checking/plugin_checker.h"
#include "dictfile/dictionary_search.h"
#include "dictfile/dictionary_writer.h"
#include "dictfile/replacing_file.h"
#include "dictfile/word_list_formats.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"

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
  const std::string modulePath = minihost::Module::DefaultModulePath();
  try {
    module_ = std::make_unique<minihost::Module>(modulePath);
  } catch (const minihost::HostError& error) {
    throw InputError(std::string("cannot load the plug-in: ") + error.what());
  }
  std::vector<WordChecker*> checkers;
  SpellChecker::Options checking;
  checking.keepVerdicts = options.keepVerdicts;
  if (options.language) checking.languages.push_back(*options.language);
  const auto folders = DictionaryFolders(ProgramFolder(), std::getenv("LEXIPROBE_DICT_PATH"));
  for (const std::string& name : options.dictionaries) {
    const std::string path = ResolveDictionary(name, folders);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, path, name));
    checkers.push_back(checkers_.back().get());
    const Language language = LanguageOfDictionary(name);
    if (!options.language && language != Language::kOther) checking.languages.push_back(language);
  }
  if (personalList_) {
    personalDictionary_ = BuildPersonalDictionary(*personalList_);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, personalDictionary_, *personalList_));
    checkers.push_back(checkers_.back().get());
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
