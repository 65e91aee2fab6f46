// Where the library looks for the module and the dictionaries: from the
// installed tree's program folder when it stands in the tree's library
// folder, else beside itself.
#include <gtest/gtest.h>

#include "capi/library_environment.h"
#include "lexiprobe_install_layout.h"

namespace lexiprobe::capi {
namespace {

TEST(LibraryEnvironment, InstalledLibraryLooksFromTheTreesProgramFolder) {
  const std::string installed = std::string("/opt/tree/bin/") + install_layout::kLibraryFromProgram;
  EXPECT_EQ(ProgramFolderOfLibrary(installed), "/opt/tree/bin");
  // A build tree or a flat folder: the library's own.
  EXPECT_EQ(ProgramFolderOfLibrary("/home/u/src/lexiprobe/build"), "/home/u/src/lexiprobe/build");
  EXPECT_EQ(ProgramFolderOfLibrary("/opt/flat/"), "/opt/flat");
}

}  // namespace
}  // namespace lexiprobe::capi
