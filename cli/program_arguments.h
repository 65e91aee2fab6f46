#pragma once

#include "cli/option_parser.h"

namespace lexiprobe::cli {

// The program's arguments as UTF-8, like every other text it reads. Windows
// hands `argv` over in the ANSI code page, so there they are taken from the
// Unicode command line instead.
Arguments ProgramArguments(int argc, char** argv);

}  // namespace lexiprobe::cli
