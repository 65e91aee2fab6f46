#pragma once

#include <cstdint>

#include "plugin/frame/interface_object.h"
#include "plugin/host/call_record.h"
#include "plugin/host/dict_stream.h"
#include "plugin/host/script_interface.h"
#include "plugin/host/utility_service.h"
#include "plugin/host/value_service.h"

namespace lexiprobe {

// One per script instance: the four script methods and the state of the one
// dictionary the instance holds open. Its table has nine operations; the host
// calls the first four, the rest are reached from inside through the table.
class ScriptObject : public InterfaceObject<ScriptObject, ScriptInterface> {
 public:
  explicit ScriptObject(OwnerObject* ownerObject);
  // Closes an open dictionary, then releases both services.
  ~ScriptObject();

  // Acquires the value and utility services; HostErrNoInterface without them.
  Result Construct();

  Result LP_CALL Call(CallRecord* record) override;
  virtual Result LP_CALL OpenDict(CallRecord* record);
  virtual Result LP_CALL CheckWord(CallRecord* record);
  virtual void LP_CALL CloseDict();
  // 1: the entry sorts below the word's tail; 2: above it; 3: equal.
  virtual std::uint16_t LP_CALL CompareEntry(const unsigned char* wordTail, const unsigned char* entry,
                                             std::uint8_t tailLength);
  virtual Result LP_CALL GetErrorString(CallRecord* record);

  // Windows-1252 to lower-case Mac Roman, in place; returns the length.
  static std::uint8_t NormaliseWord(unsigned char* word);

  ValueService* valueService;
  DictStream* dictStream;
  UtilityService* utilityService;
  std::uint8_t dictOpen;
  unsigned char wordBuffer[256];
  std::uint8_t wordLength;
  std::uint32_t cachedOffset;
  unsigned char* readBuffer;
  unsigned char* indexTable;  // 10,496 entries, 6 bytes each, native order
  // Bytes of the bucket at cachedOffset that readBuffer really holds. A slot
  // that needs more than this is read again, so a scan never sees bytes the
  // last read did not fill.
  std::uint32_t cachedSize;
  std::uint32_t readBufferSize;  // maxBucketSize + 32

 private:
  // Copies the call's first argument as text; empty when the host handed in
  // no argument values.
  Result CopyArgumentText(const CallRecord* record, char* buffer, std::uint32_t capacity);
  // Gives back what an open, or an open that failed part-way, holds.
  void ReleaseDictState();
};

}  // namespace lexiprobe
