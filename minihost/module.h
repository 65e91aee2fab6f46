#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "minihost/host_counters.h"
#include "minihost/method_info.h"
#include "minihost/script_instance.h"

namespace lexiprobe::minihost {

struct HostSession;

// A module file loaded and registered the way a host does it: its class
// learned from DllGetClassInfo, an owner made from DllGetClassForm, the
// registration run, and the script methods read from the message table it
// filed. Everything goes through the five exports.
class Module {
 public:
  // Throws HostError saying which step failed, with the module's code.
  explicit Module(const std::string& modulePath);
  // The module is unloaded once this and every ScriptInstance are gone, and
  // only if it then says it may be.
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  const std::string& path() const;
  const std::string& xtraName() const;
  const std::string& messageTable() const;
  const std::vector<MethodInfo>& methods() const;
  const MethodInfo* FindMethod(std::string_view name) const;
  // The load-control option the module filed, or -1 when it filed none.
  std::int32_t LoadControlOption() const;

  // A new ScriptObject; throws HostError with the module's code.
  std::unique_ptr<ScriptInstance> NewInstance();
  bool CanUnloadNow() const;

  HostCounters Counters() const;
  std::size_t LiveBlocks() const { return Counters().liveBlocks; }
  std::int32_t LiveStreams() const { return Counters().liveStreams; }
  std::int32_t LiveFileObjects() const { return Counters().liveFileObjects; }
  std::int32_t OwnerRefs() const { return Counters().ownerRefs; }

 private:
  void LearnClass();
  void MakeOwner();
  void RegisterModule();
  void ReadMessageTable();

  std::shared_ptr<HostSession> session_;
};

}  // namespace lexiprobe::minihost
