#include "checking/loaded_dictionaries.h"

#include "checking/dictionary_compounds.h"
#include "checking/plugin_checker.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "text/input_error.h"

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
  compounds_.push_back(std::make_unique<DictionaryCompounds>(*module_, path, name, main));
  return compounds_.back().get();
}

bool LoadedDictionaries::ReopenChanged() {
  bool reopened = false;
  for (const auto& file : files_) reopened = file->ReopenIfChanged() || reopened;
  // After the dictionaries: a rebuilt one brings its own parts and rules.
  for (const auto& compounds : compounds_) reopened = compounds->ReloadIfChanged() || reopened;
  return reopened;
}

}  // namespace lexiprobe::checking
