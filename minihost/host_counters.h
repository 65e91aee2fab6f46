#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "plugin/host/result.h"

namespace lexiprobe::minihost {

// A snapshot of what the module holds of the host: blocks, objects, values
// and references. After every script instance is gone the blocks, objects
// and strings are 0 and each count of references is back at 1, the host's.
struct HostCounters {
  std::size_t liveBlocks = 0;
  std::uint64_t liveBytes = 0;
  std::uint32_t strayFrees = 0;
  std::int32_t liveFileObjects = 0;
  std::int32_t liveStreams = 0;
  std::size_t liveStrings = 0;
  RefCount ownerRefs = 0;
  RefCount callbackRefs = 0;
  RefCount allocatorRefs = 0;
  RefCount valueServiceRefs = 0;
  RefCount utilityServiceRefs = 0;

  // What is still out, one clause each ("2 blocks held; owner refs 3"), or
  // empty when everything came back.
  std::string Held() const;
};

}  // namespace lexiprobe::minihost
