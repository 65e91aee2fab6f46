/*
 * Holds one loaded module together with the host components it uses, from loading to teardown. The
 * destructor decides whether the module's code may leave memory, Counters gathers the components'
 * current counts into one snapshot, and FindMethod searches the message table.
 */
#include "minihost/host_session.h"

namespace lexiprobe::minihost {

// Members are initialised in declaration order, so the library is loaded by the time Resolve uses
// it. A load that throws ends construction before any entry point is looked up.
HostSession::HostSession(const std::string& modulePath)
    : path(modulePath),
      library(modulePath),
      entry(ModuleEntryPoints::Resolve(library, modulePath)),
      plugin(modulePath) {}

HostSession::~HostSession() {
  // With references still out, the module's objects may yet use the owner,
  // so it is left alone, and so is the module.
  const bool ownerFree = !owner || owner->refCount() == 1;
  if (ownerFree) {
    owner.reset();
  } else {
    static_cast<void>(owner.release());
  }
  // The order matters: the owner is destroyed before the module is asked, and if the owner had to
  // stay, the module is not asked at all.
  if (ownerFree && entry.canUnloadNow() == kOk) {
    library.Unload();
  } else {
    library.KeepLoaded();
  }
}

HostCounters HostSession::Counters() const {
  HostCounters counts;
  counts.liveBlocks = allocator.liveBlocks();
  counts.liveBytes = allocator.liveBytes();
  counts.strayFrees = allocator.strayFrees();
  counts.liveFileObjects = live.fileObjects;
  counts.liveStreams = live.streams;
  counts.liveStrings = values.liveStrings();
  counts.ownerRefs = owner ? owner->refCount() : 0;
  counts.callbackRefs = callback.refCount();
  counts.allocatorRefs = allocator.refCount();
  counts.valueServiceRefs = values.refCount();
  counts.utilityServiceRefs = utility.refCount();
  return counts;
}

// The result points into messages, so it goes stale if that table is refilled. Of two methods with
// the same name, the first is found.
const MethodInfo* HostSession::FindMethod(std::string_view name) const {
  for (const MethodInfo& method : messages.methods) {
    if (method.name == name) return &method;
  }
  return nullptr;
}

}  // namespace lexiprobe::minihost
