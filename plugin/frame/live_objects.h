#pragma once

#include <cstdint>

namespace lexiprobe {

// Interface objects of both kinds whose memory is held; the module may be
// unloaded when it is 0. Plain arithmetic: the host calls one at a time.
extern std::int32_t liveObjectCount;

}  // namespace lexiprobe
