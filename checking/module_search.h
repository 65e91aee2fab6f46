#pragma once

#include <string>
#include <vector>

#include "dictfile/search_folders.h"

namespace lexiprobe::checking {

// The module files tried, first to last: the program's tree's
// (lib/lexiprobe/lexiprobe.so installed, else beside the program), each data
// folder's, then $LEXIPROBE_MODULE. Each once.
std::vector<std::string> ModuleCandidates(const dictfile::SearchEnvironment& environment);

// The first candidate that is a file; empty when none is.
std::string FirstModule(const std::vector<std::string>& candidates);

// The module to load: the first candidate that is a file. Throws InputError
// naming every candidate when none is.
std::string FindModule(const dictfile::SearchEnvironment& environment);

}  // namespace lexiprobe::checking
