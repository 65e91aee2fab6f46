/*
 * Holds the count that CreateObject raises and an object's final Release lowers.
 */
#include "plugin/frame/live_objects.h"

namespace lexiprobe {

std::int32_t liveObjectCount = 0;

}  // namespace lexiprobe
