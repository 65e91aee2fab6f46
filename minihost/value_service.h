#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "minihost/host_owned_object.h"
#include "plugin/host/value_service.h"

namespace lexiprobe::minihost {

// Script values. A HostValue's first word is its kind; an integer's payload
// is the integer, a string's is a handle into this service's string store,
// so a value stays two words on every target. Freed slots keep their
// capacity and are handed out again first, so a steady stream of short
// strings allocates nothing after the first few.
class ValueService final : public HostOwnedObject<lexiprobe::ValueService> {
 public:
  enum Kind : std::uint32_t { kVoid = 0, kInteger = 1, kString = 2 };

  static HostValue VoidValue() { return HostValue{kVoid, 0}; }

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  Result LP_CALL DisposeValue(HostValue* value) override;
  Result LP_CALL CopyValueText(const HostValue* value, char* buffer, std::uint32_t capacity) override;
  Result LP_CALL MakeIntegerValue(std::int32_t integer, HostValue* value) override;
  Result LP_CALL MakeStringValue(const char* text, HostValue* value) override;

  // The host's own way in: any bytes, NUL included, without a terminator.
  Result MakeString(std::string_view text, HostValue* value);
  // Replaces the text of a live string value in place, keeping its handle:
  // a value the host hands to call after call is made once, not each time.
  Result SetText(const HostValue& value, std::string_view text);
  // The text of a live string value, else null.
  const std::string* TextOf(const HostValue& value) const;

  std::size_t liveStrings() const { return slots_.size() - freeSlots_.size(); }
  std::size_t stringSlots() const { return slots_.size(); }

 private:
  struct Slot {
    std::string text;
    std::uint32_t generation = 0;
    bool live = false;
  };

  // A handle is the slot's index in the low bits and its generation above
  // them, so a handle kept past DisposeValue no longer matches.
  static constexpr std::uint32_t kIndexBits = 20;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint32_t kGenerationMask = 0x7FF;

  const Slot* LiveSlot(const HostValue& value) const;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
};

}  // namespace lexiprobe::minihost
