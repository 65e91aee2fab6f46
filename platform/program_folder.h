#pragma once

#include <string>

namespace lexiprobe::platform {

// The folder of the running program, in UTF-8: the folder of /proc/self/exe
// (GetModuleFileNameW on Windows). Empty when it cannot be told.
std::string ProgramFolder();

}  // namespace lexiprobe::platform
