#pragma once

#include <string>

namespace lexiprobe::platform {

// The folder of the file this code was loaded from, in UTF-8: the shared
// library it is linked into (the program itself when it is linked into
// one). dladdr on POSIX, GetModuleHandleExW on Windows. Empty when it
// cannot be told.
std::string LibraryFolder();

}  // namespace lexiprobe::platform
