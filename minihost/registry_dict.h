#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "minihost/host_owned_object.h"
#include "minihost/registry_value.h"
#include "plugin/host/registry_dict.h"

namespace lexiprobe::minihost {

// The values filed under one (class, interface) entry, by key. A later value
// under the same key replaces the earlier one.
class RegistryDict final : public HostOwnedObject<lexiprobe::RegistryDict> {
 public:
  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  // A size of 0 means the type's natural size: 4 bytes for an integer, up to
  // the NUL for a text. Other types take exactly `size` bytes.
  Result LP_CALL PutValue(std::int32_t typeCode, const void* data, std::int32_t size, const char* key) override;

  const RegistryValue* Find(std::string_view key) const;
  const std::map<std::string, RegistryValue, std::less<>>& values() const { return values_; }

 private:
  std::map<std::string, RegistryValue, std::less<>> values_;
};

}  // namespace lexiprobe::minihost
