#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "minihost/host_owned_object.h"
#include "minihost/registry_dict.h"
#include "minihost/registry_value.h"
#include "plugin/host/registry_cache.h"

namespace lexiprobe::minihost {

// The host's registry of plug-in classes: one RegistryDict per (class,
// interface) pair, made on first request and kept by the cache, which is why
// the plug-in never releases one.
class RegistryCache final : public HostOwnedObject<lexiprobe::RegistryCache> {
 public:
  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  Result LP_CALL AddClassEntry(lexiprobe::PluginEntry* plugin, const Identifier* classId, const Identifier* interfaceId,
                               lexiprobe::RegistryDict** dict) override;

  // The entry for (class, interface), or null when none was added.
  const RegistryDict* FindEntry(const Identifier& classId, const Identifier& interfaceId) const;
  const RegistryValue* Find(const Identifier& classId, const Identifier& interfaceId, std::string_view key) const;
  std::size_t entryCount() const { return entries_.size(); }

 private:
  using IdentifierBytes = std::array<std::uint8_t, sizeof(Identifier)>;
  using EntryKey = std::pair<IdentifierBytes, IdentifierBytes>;
  static EntryKey KeyOf(const Identifier& classId, const Identifier& interfaceId);

  std::map<EntryKey, std::unique_ptr<RegistryDict>> entries_;
};

}  // namespace lexiprobe::minihost
