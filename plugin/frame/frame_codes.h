#pragma once

#include "plugin/host/result.h"

namespace lexiprobe {

// The host-style codes with which the frame answers the host.
constexpr Result HostErrOutOfMemory = static_cast<Result>(0x80040002u);
constexpr Result HostErrInUse = static_cast<Result>(0x80040003u);
constexpr Result HostErrNoInterface = static_cast<Result>(0x80040004u);
constexpr Result HostErrNoClass = static_cast<Result>(0x80040005u);

}  // namespace lexiprobe
