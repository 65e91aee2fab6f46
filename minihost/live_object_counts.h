#pragma once

#include <cstdint>

namespace lexiprobe::minihost {

// How many host objects made on the plug-in's request are still alive; each
// object counts itself in and out.
struct LiveObjectCounts {
  std::int32_t fileObjects = 0;
  std::int32_t streams = 0;
};

}  // namespace lexiprobe::minihost
