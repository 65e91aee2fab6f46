#pragma once

#include <string>
#include <utility>

#include "minihost/host_owned_object.h"
#include "minihost/identifier_match.h"
#include "plugin/host/plugin_entry.h"

namespace lexiprobe::minihost {

// The host's record of the module being registered. The plug-in only hands
// it on to the registry, which files entries under it.
class PluginEntry final : public HostOwnedObject<lexiprobe::PluginEntry> {
 public:
  explicit PluginEntry(std::string modulePath) : modulePath_(std::move(modulePath)) {}

  Result LP_CALL QueryInterface(const Identifier*, void** object) override { return AnswerNoInterface(object); }

  const std::string& modulePath() const { return modulePath_; }

 private:
  std::string modulePath_;
};

}  // namespace lexiprobe::minihost
