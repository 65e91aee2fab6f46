#pragma once

#include "plugin/host/result.h"

namespace lexiprobe::minihost {

// The codes with which minihost's components answer the plug-in. They sit in
// a range of their own so that a script seeing one can tell it from the
// plug-in's 9000 to 9008 and from the module's frame codes.
constexpr Result kHostErrOutOfMemory = static_cast<Result>(0x80041001u);
constexpr Result kHostErrInvalidArgument = static_cast<Result>(0x80041002u);
constexpr Result kHostErrInvalidValue = static_cast<Result>(0x80041003u);
constexpr Result kHostErrNoInterface = static_cast<Result>(0x80041004u);
constexpr Result kHostErrNoClass = static_cast<Result>(0x80041005u);
constexpr Result kHostErrFileNotFound = static_cast<Result>(0x80041006u);
constexpr Result kHostErrFileAccess = static_cast<Result>(0x80041007u);
constexpr Result kHostErrStreamNotOpen = static_cast<Result>(0x80041008u);
constexpr Result kHostErrReadPastEnd = static_cast<Result>(0x80041009u);
// A FIFO, device or directory where a file was asked for.
constexpr Result kHostErrNotRegularFile = static_cast<Result>(0x8004100Au);
// The file no longer holds bytes it held when it was opened.
constexpr Result kHostErrFileChanged = static_cast<Result>(0x8004100Bu);

// What one of the codes above means, or null for any other code.
const char* HostCodeMessage(Result code);

}  // namespace lexiprobe::minihost
