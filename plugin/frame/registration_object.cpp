/*
 * Files two entries for the plug-in's class in the host's registry cache, one for the load-control
 * interface and one for the script interface. Each is obtained with AddClassEntry and then given a
 * single value.
 */
#include "plugin/frame/registration_object.h"

#include <cstdint>

#include "plugin/host/plugin_identifiers.h"
#include "plugin/script/message_table.h"

namespace lexiprobe {

namespace {
constexpr char kLoadControlKey[] = "XtraLoadControlOptions";
constexpr char kMessageTableKey[] = "msgTable";
constexpr std::int32_t kLoadControlOption = 3;
}  // namespace

// The first failing host operation ends registration; entries already filed
// stay filed.
Result LP_CALL RegistrationObject::Register(RegistryCache* cache, PluginEntry* plugin) {
  RegistryDict* dict = nullptr;
  Result code = cache->AddClassEntry(plugin, &PluginClassId, &LoadControlInterfaceId, &dict);
  if (code != kOk) return code;
  const std::int32_t option = kLoadControlOption;
  // The integer goes by the address of a local, while the text below is passed as the table
  // itself.
  code = dict->PutValue(kRegistryTypeInteger, &option, 0, kLoadControlKey);
  if (code != kOk) return code;

  dict = nullptr;
  code = cache->AddClassEntry(plugin, &PluginClassId, &ScriptInterfaceId, &dict);
  if (code != kOk) return code;
  return dict->PutValue(kRegistryTypeText, kMessageTable, 0, kMessageTableKey);
}

}  // namespace lexiprobe
