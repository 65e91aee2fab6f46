#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/host/host_value.h"
#include "plugin/host/word_layout.h"

namespace lexiprobe {

// The host's record of one script call, read in place. The plug-in reads the
// selector and the argument pointer, and changes the result value only through
// the value service. The other words belong to the host.
struct CallRecord {
  void* hostContext;          // word 1: the host's
  std::int32_t hostTag;       // word 2: the host's
  std::int32_t selector;      // word 3: the method's position in the message table
  HostValue result;           // words 4 and 5
  std::int32_t argumentCount; // word 6: the host's; never read by the plug-in
  HostValue* arguments;       // word 7: consecutive argument values, or null for none
};

LP_ASSERT_WORD(CallRecord, hostContext, 1)
LP_ASSERT_WORD(CallRecord, hostTag, 2)
LP_ASSERT_WORD(CallRecord, selector, 3)
LP_ASSERT_WORD(CallRecord, result, 4)
LP_ASSERT_WORD(CallRecord, argumentCount, 6)
LP_ASSERT_WORD(CallRecord, arguments, 7)
LP_ASSERT_SIZE32(CallRecord, 28);

}  // namespace lexiprobe
