/*
 * Carries a script call from the host to one of four methods and turns a failure code into the
 * call's integer result. Construct has to succeed before Call is used, because results and
 * argument text go through valueService without a null check. The destructor undoes whatever part
 * of Construct was reached.
 */
#include "plugin/script/script_object.h"

#include "plugin/frame/frame_codes.h"
#include "plugin/host/host_identifiers.h"
#include "plugin/script/message_table.h"
#include "plugin/script/result_codes.h"

namespace lexiprobe {

// The remaining dictionary fields are not set here; dictOpen at 0 keeps the destructor from
// closing a dictionary that was never opened.
ScriptObject::ScriptObject(OwnerObject* ownerObject)
    : InterfaceObject(ownerObject), valueService(nullptr), utilityService(nullptr), dictOpen(0) {}

Result ScriptObject::Construct() {
  HostCallback* const callback = OwnerCallback(owner);
  void* service = nullptr;
  Result code = callback->QueryInterface(&ValueServiceId, &service);
  // Stored before the check, so the destructor can release this service even when the second one
  // is refused.
  valueService = static_cast<ValueService*>(service);
  if (code != kOk || valueService == nullptr) return HostErrNoInterface;

  service = nullptr;
  code = callback->QueryInterface(&UtilityServiceId, &service);
  utilityService = static_cast<UtilityService*>(service);
  if (code != kOk || utilityService == nullptr) return HostErrNoInterface;
  return kOk;
}

ScriptObject::~ScriptObject() {
  if (dictOpen) CloseDict();
  if (valueService != nullptr) valueService->Release();
  if (utilityService != nullptr) utilityService->Release();
}

Result LP_CALL ScriptObject::Call(CallRecord* record) {
  Result code = kOk;
  switch (record->selector) {
    case kSelectorOpenDict:
      code = OpenDict(record);
      break;
    case kSelectorCloseDict:
      CloseDict();
      break;
    case kSelectorCheckWord:
      code = CheckWord(record);
      break;
    case kSelectorGetErrorString:
      code = GetErrorString(record);
      break;
    default:
      // An unknown selector leaves the result untouched and counts as success.
      break;
  }
  if (code != kOk) {
    // A method may have stored a value before it failed; it is disposed of before the code
    // overwrites it.
    valueService->DisposeValue(&record->result);
    valueService->MakeIntegerValue(code, &record->result);
  }
  return kOk;
}

Result LP_CALL ScriptObject::GetErrorString(CallRecord* record) {
  // The code is the second word of the argument, read as it stands whatever
  // the value's kind; no argument at all reads as 0.
  const Result code = record->arguments != nullptr ? record->arguments[0].payload : 0;
  valueService->MakeStringValue(ErrorMessage(code), &record->result);
  return kOk;
}

Result ScriptObject::CopyArgumentText(const CallRecord* record, char* buffer, std::uint32_t capacity) {
  if (record->arguments == nullptr) {
    buffer[0] = '\0';
    return kOk;
  }
  return valueService->CopyValueText(&record->arguments[0], buffer, capacity);
}

}  // namespace lexiprobe
