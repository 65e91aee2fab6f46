#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "minihost/dynamic_library.h"
#include "minihost/host_allocator.h"
#include "minihost/host_callback.h"
#include "minihost/host_counters.h"
#include "minihost/live_object_counts.h"
#include "minihost/message_table_parser.h"
#include "minihost/module_entry_points.h"
#include "minihost/opened_files.h"
#include "minihost/owner_object.h"
#include "minihost/plugin_entry.h"
#include "minihost/registry_cache.h"
#include "minihost/utility_service.h"
#include "minihost/value_service.h"

namespace lexiprobe::minihost {

// One loaded module with the host components its objects reach. A Module and
// each of its ScriptInstances share it, so the module stays loaded until the
// last of them is gone, whatever order they go in.
struct HostSession {
  explicit HostSession(const std::string& modulePath);
  // Destroys the owner, then unloads the module if it says it may be;
  // otherwise its leftover objects could still run its code, and it stays.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  HostCounters Counters() const;
  const MethodInfo* FindMethod(std::string_view name) const;

  const std::string path;
  // Declared first, so everything below is gone before it unloads.
  DynamicLibrary library;
  const ModuleEntryPoints entry;

  HostAllocator allocator;
  ValueService values;
  UtilityService utility;
  LiveObjectCounts live;
  OpenedFiles opened;
  HostCallback callback{values, utility, live, opened};
  RegistryCache registry;
  PluginEntry plugin;

  Identifier classId{};
  std::unique_ptr<OwnerObject> owner;
  std::string messageText;
  MessageTable messages;
};

}  // namespace lexiprobe::minihost
