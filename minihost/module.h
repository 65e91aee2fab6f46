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

  // $LEXIPROBE_MODULE if set, else the module beside the running program.
  static std::string DefaultModulePath();

  const std::string& path() const;
  const std::string& xtraName() const;
  const std::string& messageTable() const;
  const std::vector<MethodInfo>& methods() const;
  const MethodInfo* findMethod(std::string_view name) const;
  // The load-control option the module filed, or -1 when it filed none.
  std::int32_t loadControlOption() const;

  // A new ScriptObject; throws HostError with the module's code.
  std::unique_ptr<ScriptInstance> newInstance();
  bool canUnloadNow() const;

  HostCounters counters() const;
  std::size_t liveBlocks() const { return counters().liveBlocks; }
  std::int32_t liveStreams() const { return counters().liveStreams; }
  std::int32_t liveFileObjects() const { return counters().liveFileObjects; }
  std::int32_t ownerRefs() const { return counters().ownerRefs; }

 private:
  void learnClass();
  void makeOwner();
  void registerModule();
  void readMessageTable();

  std::shared_ptr<HostSession> session_;
};

}  // namespace lexiprobe::minihost
