#pragma once

#include <string>
#include <vector>

namespace lexiprobe::platform {

// The program's arguments (argv without the program's name) as UTF-8, like
// every other text it reads. Windows hands `argv` over in the ANSI code
// page, so there they are taken from the Unicode command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace lexiprobe::platform
