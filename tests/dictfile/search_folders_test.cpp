// Where the program looks for dictionaries: its own tree, the standard data
// folders, then the folders of $LEXIPROBE_DICT_PATH.
#include "dictfile/search_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dictfile/dictionary_search.h"
#include "lexiprobe_install_layout.h"
#include "tests/support/search_paths.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::dictfile {
namespace {

namespace fs = std::filesystem;
using testing::AbsolutePath;
using testing::PathList;
using testing::TempDirectory;

TEST(SearchFolders, TheUserDataFolderIsXdgDataHomeElseUnderHome) {
  // An unset variable is nullopt and one set to nothing is an empty string; the table has both, as
  // both must fall through to the next choice. An empty expected path means that there is no user
  // folder.
  struct Case {
    const char* name;
    std::optional<std::string> dataHome, home, appData;
    std::string expected;
  };
  const std::string xdg = AbsolutePath("/xdg"), home = AbsolutePath("/home/u"), roaming = AbsolutePath("/roaming");
  // The first row sets all three variables, which shows that XDG_DATA_HOME wins. A relative value
  // is passed over as if unset. The second choice depends on the platform: APPDATA on Windows,
  // HOME elsewhere, and the other one is ignored even when it is the only one set.
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME", xdg, home, roaming, xdg + "/lexiprobe"},
#ifdef _WIN32
      {"APPDATA when XDG_DATA_HOME is unset", std::nullopt, home, roaming, roaming + "/lexiprobe"},
      {"APPDATA when XDG_DATA_HOME is relative", std::string("xdg"), std::nullopt, roaming, roaming + "/lexiprobe"},
      {"HOME does not count", std::nullopt, home, std::nullopt, ""},
#else
      {"HOME when XDG_DATA_HOME is unset", std::nullopt, home, roaming, home + "/.local/share/lexiprobe"},
      {"HOME when XDG_DATA_HOME is relative", std::string("xdg"), home, std::nullopt, home + "/.local/share/lexiprobe"},
      {"HOME when XDG_DATA_HOME is empty", std::string(), home, std::nullopt, home + "/.local/share/lexiprobe"},
      {"APPDATA does not count", std::nullopt, std::nullopt, roaming, ""},
      {"a relative HOME", std::nullopt, std::string("home"), std::nullopt, ""},
#endif
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SearchEnvironment environment;
    environment.dataHome = c.dataHome;
    environment.home = c.home;
    environment.appData = c.appData;
    // Both sides are normalised, so a different spelling of the same path does not fail the test.
    EXPECT_EQ(fs::path(UserDataFolder(environment)).lexically_normal(), fs::path(c.expected).lexically_normal())
        << c.name;
  }
}

TEST(SearchFolders, DataFoldersAreTheUsersThenEachAbsoluteEntryOfXdgDataDirs) {
  SearchEnvironment environment;
  environment.dataHome = AbsolutePath("/xdg");
#ifdef _WIN32
  EXPECT_SAME_PATHS(DataFolders(environment), AbsolutePath("/xdg/lexiprobe"));  // no system default
#else
  // dataDirs is still unset here, so the two standard system folders stand in for it.
  EXPECT_SAME_PATHS(DataFolders(environment), "/xdg/lexiprobe", "/usr/local/share/lexiprobe", "/usr/share/lexiprobe");
  // Set but empty counts as unset: the defaults stay.
  environment.dataDirs = "";
  EXPECT_SAME_PATHS(DataFolders(environment), "/xdg/lexiprobe", "/usr/local/share/lexiprobe", "/usr/share/lexiprobe");
#endif
  // Only the two absolute entries survive, in their order, and they replace the defaults. The
  // slash at the end of /b/ makes no difference to the result.
  environment.dataDirs = PathList({AbsolutePath("/a"), "relative", "", AbsolutePath("/b/")});
  EXPECT_SAME_PATHS(DataFolders(environment), AbsolutePath("/xdg/lexiprobe"), AbsolutePath("/a/lexiprobe"),
                    AbsolutePath("/b/lexiprobe"));
  // With home and appData never set either, no user folder is left and the list starts with the
  // system ones.
  environment.dataHome.reset();
  EXPECT_SAME_PATHS(DataFolders(environment), AbsolutePath("/a/lexiprobe"), AbsolutePath("/b/lexiprobe"));
}

// The order of steps matters: the same call is made before and after share/lexiprobe is created,
// and its answer moves from the program's folder to the new one. So the result depends on what is
// on disk at the time of the call.
TEST(SearchFolders, TheTreesFolderWhenItHasOneElseTheProgramsOwn) {
  TempDirectory tree;
  fs::create_directories(fs::path(tree / "bin"));
  const std::string program = tree / "bin";
  EXPECT_SAME_PATHS({TreeFolder(program, "../share/lexiprobe")}, program);
  fs::create_directories(fs::path(tree / "share/lexiprobe"));
  EXPECT_SAME_PATHS({TreeFolder(program, "../share/lexiprobe")}, tree / "share/lexiprobe");
  EXPECT_SAME_PATHS({TreeFolder(program, ".")}, program);
  // With no program folder known, the answer is empty and not a path relative to the working
  // directory.
  EXPECT_EQ(TreeFolder("", "../share/lexiprobe"), "");
}

TEST(SearchFolders, RepeatsAreLeftOut) {
  // The first spelling of each folder stays, in its place.
  const auto at = AbsolutePath;
  // /a/./b/ and /a/c/../b are both /a/b once the dots are resolved, so five entries shrink to two.
  // The test creates none of these folders, so the spelling alone must be enough to match them.
  EXPECT_EQ(WithoutRepeats({at("/a/b"), at("/d"), at("/a/./b/"), at("/a/c/../b"), at("/d")}),
            (std::vector<std::string>{at("/a/b"), at("/d")}));
}

TEST(SearchFolders, DictionaryFoldersRunFromTheTreeToLexiprobeDictPathEachOnce) {
  // An installed tree as this build lays it out (on Windows one folder).
  TempDirectory tree;
  const std::string program = tree / "bin";
  // Taken from the install layout of the build, so the test follows whatever layout was
  // configured.
  const std::string dictionaries = program + "/" + install_layout::kDictionaryFolder;
  fs::create_directories(fs::path(dictionaries));
  SearchEnvironment environment;
  environment.programFolder = program;
  environment.dataHome = AbsolutePath("/xdg");
  environment.dataDirs = PathList({AbsolutePath("/sys1"), AbsolutePath("/sys2")});
  // /sys1/lexiprobe also comes from dataDirs. It must keep that earlier place, which leaves only
  // /p1 and /p2 at the end of the list.
  environment.dictPath = PathList({AbsolutePath("/p1"), AbsolutePath("/sys1/lexiprobe"), AbsolutePath("/p2")});
  EXPECT_SAME_PATHS(DictionaryFolders(environment), dictionaries, AbsolutePath("/xdg/lexiprobe"),
                    AbsolutePath("/sys1/lexiprobe"), AbsolutePath("/sys2/lexiprobe"), AbsolutePath("/p1"),
                    AbsolutePath("/p2"));
  // When the dictionaries lie in the program's folder itself, removing them would remove that
  // folder too, and there is no other one to fall back on.
  if (std::string(install_layout::kDictionaryFolder) == ".") return;
  // The program alone, its tree gone: its own folder instead.
  fs::remove_all(fs::path(dictionaries));
  // Without dictPath, /p1 and /p2 drop out and only the first folder differs from the list above.
  environment.dictPath.reset();
  EXPECT_SAME_PATHS(DictionaryFolders(environment), program, AbsolutePath("/xdg/lexiprobe"),
                    AbsolutePath("/sys1/lexiprobe"), AbsolutePath("/sys2/lexiprobe"));
}

}  // namespace
}  // namespace lexiprobe::dictfile
