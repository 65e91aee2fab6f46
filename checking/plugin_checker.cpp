#include "checking/plugin_checker.h"

#include "minihost/host_error.h"
#include "minihost/script_instance.h"
#include "text/input_error.h"

namespace lexiprobe::cli {

PluginChecker::PluginChecker(minihost::Module& module, const std::string& path, const std::string& shownName)
    : instance_(module.newInstance()), shownName_(shownName) {
  try {
    instance_->openDict(path);
  } catch (const minihost::HostError& error) {
    // The message begins with the full path; show the name the user gave.
    std::string message = error.what();
    if (message.rfind(path + ": ", 0) == 0) message = message.substr(path.size() + 2);
    throw InputError(shownName + ": " + message);
  }
}

PluginChecker::~PluginChecker() {
  if (instance_) instance_->closeDict();
}

int PluginChecker::Probe(std::string_view cp1252Word) {
  try {
    return instance_->lexiProbe(cp1252Word);
  } catch (const minihost::HostError& error) {
    throw InputError(shownName_ + ": " + error.what());
  }
}

}  // namespace lexiprobe::cli
