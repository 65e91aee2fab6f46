#pragma once

#include <memory>
#include <string>

#include "checking/word_checker.h"
#include "minihost/module.h"

namespace lexiprobe::cli {

// A dictionary held open by a script instance of the plug-in: every answer
// comes from the module, loaded by minihost as a host loads it.
class PluginChecker : public WordChecker {
 public:
  // `path` absolute; errors name the file as `shownName`, with the plug-in's
  // own message ("en_US.lpd: This dictionary file is incompatible").
  PluginChecker(minihost::Module& module, const std::string& path, const std::string& shownName);
  ~PluginChecker() override;
  int Probe(std::string_view cp1252Word) override;

 private:
  std::unique_ptr<minihost::ScriptInstance> instance_;
  std::string shownName_;
};

}  // namespace lexiprobe::cli
