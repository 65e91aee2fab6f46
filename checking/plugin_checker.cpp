/*
 * Answers word lookups through a script instance of the plug-in and translates its HostErrors.
 * Failures to open or reopen become InputErrors under the name the user gave, while a failed
 * lookup becomes kFailed with its reason kept in failure_.
 */
#include "checking/plugin_checker.h"

#include "minihost/host_error.h"
#include "minihost/script_instance.h"
#include "text/input_error.h"

namespace lexiprobe::checking {

PluginChecker::PluginChecker(minihost::Module& module, const std::string& path, const std::string& shownName)
    : instance_(module.NewInstance()), path_(path), shownName_(shownName) {
  try {
    instance_->OpenDict(path);
  } catch (const minihost::HostError& error) {
    // The destructor does not run when a constructor throws, so CloseDict is not called after a
    // failed open.
    throw text::InputError(shownName + ": " + Reason(error));
  }
}

std::string PluginChecker::Reason(const minihost::HostError& error) const {
  // The message begins with the full path; the name the user gave is shown.
  std::string message = error.what();
  // With path_ "/d/en.lpd", the message "/d/en.lpd: bad file" becomes "bad file"; a message
  // without that prefix is kept whole.
  if (message.rfind(path_ + ": ", 0) == 0) message = message.substr(path_.size() + 2);
  return message;
}

bool PluginChecker::ReopenIfChanged() {
  try {
    return instance_->ReopenIfChanged();
  } catch (const minihost::HostError& error) {
    throw text::InputError(shownName_ + ": changed while open, and cannot be opened again: " + Reason(error));
  }
}

PluginChecker::~PluginChecker() {
  if (instance_) instance_->CloseDict();
}

int PluginChecker::Probe(std::string_view cp1252Word) {
  try {
    return instance_->LexiProbe(cp1252Word);
  } catch (const minihost::HostError& error) {
    // A later successful lookup does not clear this, so it is meaningful only after kFailed.
    failure_ = minihost::HostCodeMeaning(error.code());
    if (failure_.empty()) failure_ = error.what();
    return kFailed;
  }
}

}  // namespace lexiprobe::checking
