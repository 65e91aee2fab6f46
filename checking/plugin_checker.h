#pragma once

#include <memory>
#include <string>

#include "checking/word_checker.h"
#include "minihost/host_error.h"
#include "minihost/module.h"

namespace lexiprobe::checking {

// A dictionary held open by a script instance of the plug-in: every answer
// comes from the module, loaded by minihost as a host loads it.
class PluginChecker : public WordChecker {
 public:
  // `path` absolute; errors name the file as `shownName`, with the plug-in's
  // own message ("en_US.lpd: This dictionary file is incompatible").
  PluginChecker(minihost::Module& module, const std::string& path, const std::string& shownName);
  ~PluginChecker() override;
  // A lookup the plug-in cannot answer (a bucket that cannot be read) is
  // kFailed, never an exception: the text goes on being checked.
  int Probe(std::string_view cp1252Word) override;
  // Opens the dictionary again if its file was replaced or written since
  // it was opened, and says whether it did; throws InputError naming it
  // when that fails.
  bool ReopenIfChanged();
  std::string name() const override { return shownName_; }
  std::string file() const override { return path_; }
  std::string failure() const override { return failure_; }

 private:
  std::string Reason(const minihost::HostError& error) const;

  std::unique_ptr<minihost::ScriptInstance> instance_;
  std::string path_;
  std::string shownName_;
  std::string failure_;
};

}  // namespace lexiprobe::checking
