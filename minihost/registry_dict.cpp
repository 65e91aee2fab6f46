/*
 * Checks, sizes and copies each value filed under one registry entry, so the host can look it up
 * by key after the caller's buffer is gone. The type code decides how many bytes are kept.
 */
#include "minihost/registry_dict.h"

#include <algorithm>
#include <cstring>

#include "minihost/identifier_match.h"
#include "minihost/no_throw.h"

namespace lexiprobe::minihost {

Result LP_CALL RegistryDict::QueryInterface(const Identifier*, void** object) { return AnswerNoInterface(object); }

Result LP_CALL RegistryDict::PutValue(std::int32_t typeCode, const void* data, std::int32_t size, const char* key) {
  // Integers and texts are read even at size 0, so they need data; another type with null data and
  // size 0 files an empty value.
  if (key == nullptr || size < 0 ||
      (data == nullptr && (size > 0 || typeCode == kRegistryTypeInteger || typeCode == kRegistryTypeText))) {
    return kHostErrInvalidArgument;
  }
  return NoThrow([&]() -> Result {
    RegistryValue value;
    value.type = typeCode;
    const char* bytes = static_cast<const char*>(data);
    if (typeCode == kRegistryTypeInteger) {
      if (size != 0 && size != static_cast<std::int32_t>(sizeof value.integer)) return kHostErrInvalidArgument;
      std::memcpy(&value.integer, data, sizeof value.integer);
      value.bytes.assign(bytes, sizeof value.integer);
    } else if (typeCode == kRegistryTypeText) {
      // A given size is only an upper bound: the bytes "ab", NUL, "c" with size 4 are kept as
      // "ab", and a text without a NUL is read no further than its size.
      const std::size_t length =
          size == 0 ? std::strlen(bytes) : static_cast<std::size_t>(std::find(bytes, bytes + size, '\0') - bytes);
      value.bytes.assign(bytes, length);
    } else if (size > 0) {
      value.bytes.assign(bytes, static_cast<std::size_t>(size));
    }
    values_.insert_or_assign(std::string(key), std::move(value));
    return kOk;
  });
}

const RegistryValue* RegistryDict::Find(std::string_view key) const {
  const auto found = values_.find(key);
  return found != values_.end() ? &found->second : nullptr;
}

}  // namespace lexiprobe::minihost
