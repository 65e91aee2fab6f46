/*
 * Checks the text HostCounters::Held makes of the counters: empty when everything is back,
 * otherwise a clause for each counter that is off. Every case starts from the balanced state and
 * disturbs a counter or two, so an unexpected clause shows up as a mismatch.
 */
#include "minihost/host_counters.h"

#include <gtest/gtest.h>

#include <string>

namespace lexiprobe::minihost {
namespace {

// A reference count of 1 is the balanced state here, not 0; the live and stray counts keep their
// defaults. A count of 0 is therefore reported just as 2 is, as the callback case shows.
HostCounters AllBack() {
  HostCounters c;
  c.ownerRefs = c.callbackRefs = c.allocatorRefs = c.valueServiceRefs = c.utilityServiceRefs = 1;
  return c;
}

// Each thing the module still holds is told in a clause of its own.
TEST(HostCounters, TellEachThingStillHeld) {
  const struct {
    void (*hold)(HostCounters&);
    const char* says;
  } cases[] = {
      {[](HostCounters&) {}, ""},
      {[](HostCounters& c) { c.liveBlocks = 2, c.liveBytes = 48; }, "2 blocks held (48 bytes)"},
      {[](HostCounters& c) { c.strayFrees = 1; }, "1 frees of blocks not held"},
      {[](HostCounters& c) { c.liveFileObjects = 1; }, "1 file objects alive"},
      {[](HostCounters& c) { c.liveStreams = 3; }, "3 streams alive"},
      {[](HostCounters& c) { c.liveStrings = 4; }, "4 string values alive"},
      {[](HostCounters& c) { c.ownerRefs = 2; }, "owner refs 2"},
      {[](HostCounters& c) { c.callbackRefs = 0; }, "callback refs 0"},
      {[](HostCounters& c) { c.allocatorRefs = 5; }, "allocator refs 5"},
      {[](HostCounters& c) { c.valueServiceRefs = 2; }, "value service refs 2"},
      {[](HostCounters& c) { c.utilityServiceRefs = 2; }, "utility service refs 2"},
      {[](HostCounters& c) { c.liveStreams = 1, c.ownerRefs = 3; }, "1 streams alive; owner refs 3"},
  };
  for (const auto& c : cases) {
    HostCounters counters = AllBack();
    c.hold(counters);
    // Comparing the whole text also fixes the order of the clauses and the "; " between them.
    EXPECT_EQ(counters.Held(), c.says);
  }
}

}  // namespace
}  // namespace lexiprobe::minihost
