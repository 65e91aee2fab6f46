/*
 * Keeps the dictionaries a module files at registration, one for each pair of class and interface
 * identifiers. AddClassEntry finds or creates the one the module writes into, and Find reads
 * values back for the host. The cache owns them, so callers must not free the pointers they get.
 */
#include "minihost/registry_cache.h"

#include <cstring>

#include "minihost/identifier_match.h"
#include "minihost/no_throw.h"

namespace lexiprobe::minihost {

// Identifiers are compared as raw bytes, the class first and the interface second.
RegistryCache::EntryKey RegistryCache::KeyOf(const Identifier& classId, const Identifier& interfaceId) {
  EntryKey key;
  std::memcpy(key.first.data(), &classId, sizeof classId);
  std::memcpy(key.second.data(), &interfaceId, sizeof interfaceId);
  return key;
}

Result LP_CALL RegistryCache::QueryInterface(const Identifier*, void** object) { return AnswerNoInterface(object); }

Result LP_CALL RegistryCache::AddClassEntry(lexiprobe::PluginEntry* plugin, const Identifier* classId,
                                            const Identifier* interfaceId, lexiprobe::RegistryDict** dict) {
  // Checked before the rest, so that each later failure can leave *dict null.
  if (dict == nullptr) return kHostErrInvalidArgument;
  *dict = nullptr;
  if (plugin == nullptr || classId == nullptr || interfaceId == nullptr) return kHostErrInvalidArgument;
  return NoThrow([&] {
    // A new pair starts as a null slot. If make_unique throws, the slot stays null, lookups treat
    // it as absent and the next call fills it; a repeated pair gets its existing dictionary.
    std::unique_ptr<RegistryDict>& entry = entries_[KeyOf(*classId, *interfaceId)];
    if (!entry) entry = std::make_unique<RegistryDict>();
    *dict = entry.get();
    return kOk;
  });
}

const RegistryDict* RegistryCache::FindEntry(const Identifier& classId, const Identifier& interfaceId) const {
  const auto found = entries_.find(KeyOf(classId, interfaceId));
  return found != entries_.end() ? found->second.get() : nullptr;
}

const RegistryValue* RegistryCache::Find(const Identifier& classId, const Identifier& interfaceId,
                                         std::string_view key) const {
  const RegistryDict* entry = FindEntry(classId, interfaceId);
  return entry != nullptr ? entry->Find(key) : nullptr;
}

}  // namespace lexiprobe::minihost
