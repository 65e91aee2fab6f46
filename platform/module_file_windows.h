#pragma once

#include <string>

namespace lexiprobe::platform {

// Windows: the folder of a loaded module's file in UTF-8, `module` an
// HMODULE (null: the program's). Empty when it cannot be told.
std::string FolderOfModuleFile(void* module);

}  // namespace lexiprobe::platform
