#pragma once

#include "plugin/host/result.h"

namespace lexiprobe {

// The plug-in's own failures, as a script sees them.
constexpr Result ErrNoDictOpen = 9000;
constexpr Result ErrNoFileObject = 9001;
constexpr Result ErrIndexAlloc = 9002;
constexpr Result ErrStreamOpen = 9003;
constexpr Result ErrStreamRead = 9004;
constexpr Result ErrWordTooLong = 9005;
constexpr Result ErrFileNotFound = 9006;
constexpr Result ErrReadBufferAlloc = 9007;
constexpr Result ErrIncompatibleDict = 9008;

// The message of a code; "Unknown error" for every code outside 9000 to 9008.
const char* ErrorMessage(Result code);

}  // namespace lexiprobe
