/*
 * Turns a counter snapshot into one line naming what differs from the resting state, which is 0
 * for blocks, objects, strings and stray frees and 1 for reference counts.
 */
#include "minihost/host_counters.h"

namespace lexiprobe::minihost {

std::string HostCounters::Held() const {
  std::string out;
  // The separator goes in only before a later clause: 3 file objects and an owner count of 2 give
  // "3 file objects alive; owner refs 2".
  auto add = [&out](bool bad, const std::string& clause) {
    if (!bad) return;
    if (!out.empty()) out += "; ";
    out += clause;
  };
  add(liveBlocks != 0, std::to_string(liveBlocks) + " blocks held (" + std::to_string(liveBytes) + " bytes)");
  add(strayFrees != 0, std::to_string(strayFrees) + " frees of blocks not held");
  add(liveFileObjects != 0, std::to_string(liveFileObjects) + " file objects alive");
  add(liveStreams != 0, std::to_string(liveStreams) + " streams alive");
  add(liveStrings != 0, std::to_string(liveStrings) + " string values alive");
  // Counts below 1 are reported too, so a snapshot taken without an owner, where ownerRefs is 0,
  // gives "owner refs 0".
  add(ownerRefs != 1, "owner refs " + std::to_string(ownerRefs));
  add(callbackRefs != 1, "callback refs " + std::to_string(callbackRefs));
  add(allocatorRefs != 1, "allocator refs " + std::to_string(allocatorRefs));
  add(valueServiceRefs != 1, "value service refs " + std::to_string(valueServiceRefs));
  add(utilityServiceRefs != 1, "utility service refs " + std::to_string(utilityServiceRefs));
  return out;
}

}  // namespace lexiprobe::minihost
