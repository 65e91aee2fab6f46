// Which module the checking commands load: the program's tree's, else the
// first in the data folders, else $LEXIPROBE_MODULE.
#include "checking/module_search.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "lexiprobe_install_layout.h"
#include "tests/support/search_paths.h"
#include "tests/support/temp_directory.h"
#include "text/input_error.h"

using ::testing::HasSubstr;

namespace lexiprobe::checking {
namespace {

namespace fs = std::filesystem;
using testing::AbsolutePath;
using testing::kModuleFileName;
using testing::PathList;
using testing::TempDirectory;
using testing::WriteFile;

// An installed tree as this build lays it out: bin/ and the module's folder
// reached from it (lib/lexiprobe/; on Windows bin/ itself).
class ModuleSearch : public ::testing::Test {
 protected:
  // The module is an empty file: the search is tested, nothing is loaded. The other places are
  // only named here, so the tree's module is the one file the fixture creates.
  void SetUp() override {
    fs::create_directories(fs::path(program + "/" + install_layout::kModuleFolder));
    WriteFile(module, "");
    environment.programFolder = program;
    environment.dataHome = AbsolutePath("/xdg");
    environment.dataDirs = PathList({AbsolutePath("/sys1"), AbsolutePath("/sys2")});
    environment.modulePath = AbsolutePath("/chosen/") + kModuleFileName;
  }
  // True where the module lies in the program's own folder, so that there is no separate module
  // folder to remove.
  static bool Flat() { return std::string(install_layout::kModuleFolder) == "."; }
  std::string InData(const std::string& folder) { return AbsolutePath(folder + "/lexiprobe/") + kModuleFileName; }

  // Each of these paths is built from the one before, so their order must stay.
  TempDirectory tree;
  std::string program = tree / "bin";
  std::string module = program + "/" + install_layout::kModuleFolder + "/" + kModuleFileName;
  dictfile::SearchEnvironment environment;
};

// The full order of candidates is held here, and `FindModule` must pick the first, the only one
// the fixture creates.
TEST_F(ModuleSearch, CandidatesRunFromTheTreeToLexiprobeModule) {
  EXPECT_SAME_PATHS(ModuleCandidates(environment), module, InData("/xdg"), InData("/sys1"), InData("/sys2"),
                    AbsolutePath("/chosen/") + kModuleFileName);
  EXPECT_SAME_PATHS({FindModule(environment)}, module);
}

// Files are added from the lowest rank up: with none the search throws, then the chosen module is
// found, then the one in the data home wins over it although both exist.
TEST_F(ModuleSearch, WithoutTheTreesModuleTheFirstCandidateThatExists) {
  fs::remove(fs::path(module));
  // In a flat layout this folder is the program's own, and removing it would take away the whole
  // bin folder.
  if (!Flat()) {
    // The program alone: beside it comes first.
    fs::remove_all(fs::path(module).parent_path());
    EXPECT_SAME_PATHS({ModuleCandidates(environment).front()}, program + "/" + kModuleFileName);
  }
  TempDirectory dataHome;
  // A real, empty folder replaces the made-up data home, so that a module can be put there later.
  environment.dataHome = dataHome.path();
  EXPECT_THROW(FindModule(environment), text::InputError);
  environment.modulePath = tree / "chosen";
  WriteFile(tree / "chosen", "");
  EXPECT_SAME_PATHS({FindModule(environment)}, tree / "chosen");
  fs::create_directories(fs::path(dataHome / "lexiprobe"));
  WriteFile(dataHome / ("lexiprobe/" + kModuleFileName), "");
  EXPECT_SAME_PATHS({FindModule(environment)}, dataHome / ("lexiprobe/" + kModuleFileName));
}

TEST_F(ModuleSearch, NoModuleAnywhereNamesEveryFileTried) {
  fs::remove(fs::path(module));
  // With no chosen module set, the candidates are the tree's and the data folders' alone.
  environment.modulePath.reset();
  try {
    FindModule(environment);
    FAIL() << "found a module";
  } catch (const text::InputError& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("cannot load the plug-in: no " + kModuleFileName + " (tried ", 0), 0u) << message;
    // The expected names come from `ModuleCandidates` with the same environment, so the check
    // follows the layout of the platform it runs on.
    for (const std::string& candidate : ModuleCandidates(environment)) {
      EXPECT_THAT(message, HasSubstr(candidate)) << candidate << " not in " << message;
    }
  }
}

}  // namespace
}  // namespace lexiprobe::checking
