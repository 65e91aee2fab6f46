/*
 * Keeps the texts of string values in numbered slots and gives out handles that combine a slot's
 * index with its generation. Making a string takes a freed slot or appends one, and disposing it
 * raises the generation and puts the index on the free list. Reads, rewrites and disposals of
 * strings go through the same check of the handle, so a stale one is refused with a code.
 */
#include "minihost/value_service.h"

#include <charconv>
#include <cstring>

#include "minihost/identifier_match.h"
#include "minihost/no_throw.h"
#include "plugin/host/host_identifiers.h"

namespace lexiprobe::minihost {

namespace {

// Copies at most capacity - 1 bytes and always terminates.
void CopyTerminated(const char* text, std::size_t length, char* buffer, std::uint32_t capacity) {
  // Capacity must be at least 1, as 0 would wrap around to a huge limit; CopyValueText refuses 0
  // first. Five characters into a capacity of 4 become three and the NUL.
  const std::size_t copied = length < capacity - 1 ? length : capacity - 1;
  std::memcpy(buffer, text, copied);
  buffer[copied] = '\0';
}

}  // namespace

Result LP_CALL ValueService::QueryInterface(const Identifier* interfaceId, void** object) {
  return AnswerOwnInterface(this, ValueServiceId, interfaceId, object);
}

const ValueService::Slot* ValueService::LiveSlot(const HostValue& value) const {
  if (value.kind != kString) return nullptr;
  const auto handle = static_cast<std::uint32_t>(value.payload);
  const std::uint32_t index = handle & kIndexMask;
  if (index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[index];
  // Slot 5 in generation 2 has the handle 2 * 1048576 + 5 = 2097157. Once disposed, the slot is in
  // generation 3 and that handle no longer matches, even when the slot is live again.
  if (!slot.live || slot.generation != (handle >> kIndexBits)) return nullptr;
  return &slot;
}

const std::string* ValueService::TextOf(const HostValue& value) const {
  const Slot* slot = LiveSlot(value);
  return slot != nullptr ? &slot->text : nullptr;
}

Result ValueService::SetText(const HostValue& value, std::string_view text) {
  if (LiveSlot(value) == nullptr) return kHostErrInvalidValue;
  Slot& slot = slots_[static_cast<std::uint32_t>(value.payload) & kIndexMask];
  return NoThrow([&]() -> Result {
    slot.text.assign(text.data(), text.size());
    return kOk;
  });
}

// The caller's value becomes void on success, so disposing it again does nothing; a copy that
// still holds the old handle is refused.
Result LP_CALL ValueService::DisposeValue(HostValue* value) {
  if (value == nullptr) return kHostErrInvalidArgument;
  switch (value->kind) {
    case kVoid:
    case kInteger: break;
    case kString: {
      if (LiveSlot(*value) == nullptr) return kHostErrInvalidValue;
      const std::uint32_t index = static_cast<std::uint32_t>(value->payload) & kIndexMask;
      Slot& slot = slots_[index];
      slot.live = false;
      // Eleven generation bits above twenty index bits fill 31, so a payload is never negative;
      // 2047 is followed by 0.
      slot.generation = (slot.generation + 1) & kGenerationMask;
      // Reserved when the slot was made, so this cannot throw.
      freeSlots_.push_back(index);
      break;
    }
    default: return kHostErrInvalidValue;
  }
  *value = VoidValue();
  return kOk;
}

Result LP_CALL ValueService::CopyValueText(const HostValue* value, char* buffer, std::uint32_t capacity) {
  if (value == nullptr || buffer == nullptr || capacity == 0) return kHostErrInvalidArgument;
  if (value->kind == kInteger) {
    // The longest integer, -2147483648, takes 11 characters, so the conversion always fits.
    char digits[16];
    const auto converted = std::to_chars(digits, digits + sizeof digits, value->payload);
    CopyTerminated(digits, static_cast<std::size_t>(converted.ptr - digits), buffer, capacity);
    return kOk;
  }
  const Slot* slot = LiveSlot(*value);
  if (slot == nullptr) {
    buffer[0] = '\0';
    return kHostErrInvalidValue;
  }
  CopyTerminated(slot->text.data(), slot->text.size(), buffer, capacity);
  return kOk;
}

Result LP_CALL ValueService::MakeIntegerValue(std::int32_t integer, HostValue* value) {
  if (value == nullptr) return kHostErrInvalidArgument;
  value->kind = kInteger;
  value->payload = integer;
  return kOk;
}

Result LP_CALL ValueService::MakeStringValue(const char* text, HostValue* value) {
  if (text == nullptr) return kHostErrInvalidArgument;
  return MakeString(std::string_view(text), value);
}

Result ValueService::MakeString(std::string_view text, HostValue* value) {
  if (value == nullptr) return kHostErrInvalidArgument;
  return NoThrow([&]() -> Result {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
      index = freeSlots_.back();
      slots_[index].text.assign(text.data(), text.size());
      // Taken off the list only after the text is stored: if the assignment throws, the slot is
      // still free.
      freeSlots_.pop_back();
    } else {
      // The last index that fits the mask is 1048575, so the store stops at 1048576 slots.
      if (slots_.size() > kIndexMask) return kHostErrOutOfMemory;
      index = static_cast<std::uint32_t>(slots_.size());
      // Room for every slot on the free list, so DisposeValue never allocates.
      freeSlots_.reserve(slots_.size() + 1);
      slots_.emplace_back();
      try {
        slots_.back().text.assign(text.data(), text.size());
      } catch (...) {
        // A slot left behind here would be neither live nor on the free list, so it could never be
        // reused and liveStrings would count it.
        slots_.pop_back();
        throw;
      }
    }
    Slot& slot = slots_[index];
    slot.live = true;
    value->kind = kString;
    value->payload = static_cast<std::int32_t>((slot.generation << kIndexBits) | index);
    return kOk;
  });
}

}  // namespace lexiprobe::minihost
