#pragma once

#include <string>

#include "dictfile/search_folders.h"

namespace lexiprobe::capi {

// The search for the module and the dictionaries as the library makes it:
// from the library's own folder, as the program does from its own, since
// the library is loaded into programs that live anywhere. An installed
// library (in the tree's library folder, lib/<triplet>) looks where the
// tree's program does; one in a build tree or a flat folder looks beside
// itself.
dictfile::SearchEnvironment LibraryEnvironment();

// The program folder that `libraryFolder` stands for (see above).
std::string ProgramFolderOfLibrary(const std::string& libraryFolder);

}  // namespace lexiprobe::capi
