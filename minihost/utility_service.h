#pragma once

#include "minihost/host_owned_object.h"
#include "minihost/identifier_match.h"
#include "plugin/host/host_identifiers.h"
#include "plugin/host/utility_service.h"

namespace lexiprobe::minihost {

// The utility service: script objects hold it for their whole life and call
// nothing beyond the three base operations.
class UtilityService final : public HostOwnedObject<lexiprobe::UtilityService> {
 public:
  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override {
    return AnswerOwnInterface(this, UtilityServiceId, interfaceId, object);
  }
};

}  // namespace lexiprobe::minihost
