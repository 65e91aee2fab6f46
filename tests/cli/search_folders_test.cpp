// Where the program looks for dictionaries and its module: its own tree,
// the standard data folders, then the variables that name more.
#include "cli/search_folders.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/dictionary_search.h"
#include "cli/module_search.h"
#include "cli/input_error.h"
#include "lexiprobe_install_layout.h"
#include "tests/cli/test_files.h"

namespace lexiprobe::cli {
namespace {

namespace fs = std::filesystem;
using cli_test::TempDir;

#ifdef _WIN32
// On Windows a path without a drive is not absolute, so At needs one for its paths to count as
// absolute.
const std::string kRoot = "C:";
const char kSeparator = ';';
const std::string kModuleName = "lexiprobe.X32";
#else
const std::string kRoot;
const char kSeparator = ':';
const std::string kModuleName = "lexiprobe.so";
#endif

// An absolute path on this system: "/a/b", or "C:/a/b" on Windows.
std::string At(const std::string& path) { return kRoot + path; }
std::string List(const std::vector<std::string>& entries) {
  std::string list;
  // An empty entry after the first still gets its separator: "/a", "", "/b", "" become "/a::/b:"
  // with a colon.
  for (const std::string& entry : entries) list += (list.empty() ? "" : std::string(1, kSeparator)) + entry;
  return list;
}

// Paths compare as paths: Windows spells the separator either way, and
// bin/. is bin.
std::vector<fs::path> Normal(const std::vector<std::string>& paths) {
  std::vector<fs::path> normal;
  for (const std::string& path : paths) {
    normal.push_back(fs::path(path).lexically_normal());
    // "/b/" and "bin/." keep a trailing separator when normalised and so have no file name;
    // parent_path removes it. The check of the relative part keeps a bare root from being cut.
    if (!normal.back().has_filename() && normal.back().has_relative_path()) normal.back() = normal.back().parent_path();
  }
  return normal;
}
// Variadic, so the expected paths are written as plain arguments. A single path under test is put
// in braces, which makes it a list of one.
#define EXPECT_SAME_PATHS(actual, ...) EXPECT_EQ(Normal(actual), Normal(std::vector<std::string>{__VA_ARGS__}))

TEST(SearchFolders, TheUserDataFolderIsXdgDataHomeElseUnderHome) {
  struct Case {
    const char* name;
    // Optional, because a variable that is unset (nullopt) and one that is set but empty are
    // separate cases.
    std::optional<std::string> dataHome, home, appData;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"XDG_DATA_HOME", At("/xdg"), At("/home/u"), At("/roaming"), At("/xdg/lexiprobe")},
#ifdef _WIN32
      {"APPDATA when XDG_DATA_HOME is unset", std::nullopt, At("/home/u"), At("/roaming"), At("/roaming/lexiprobe")},
      {"APPDATA when XDG_DATA_HOME is relative", std::string("xdg"), std::nullopt, At("/roaming"),
       At("/roaming/lexiprobe")},
      {"HOME does not count", std::nullopt, At("/home/u"), std::nullopt, ""},
#else
      {"HOME when XDG_DATA_HOME is unset", std::nullopt, At("/home/u"), At("/roaming"),
       At("/home/u/.local/share/lexiprobe")},
      {"HOME when XDG_DATA_HOME is relative", std::string("xdg"), At("/home/u"), std::nullopt,
       At("/home/u/.local/share/lexiprobe")},
      {"HOME when XDG_DATA_HOME is empty", std::string(), At("/home/u"), std::nullopt,
       At("/home/u/.local/share/lexiprobe")},
      {"APPDATA does not count", std::nullopt, std::nullopt, At("/roaming"), ""},
      {"a relative HOME", std::nullopt, std::string("home"), std::nullopt, ""},
#endif
      {"nothing set", std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so no variable carries over from the one before.
    SearchEnvironment environment;
    environment.dataHome = c.dataHome;
    environment.home = c.home;
    environment.appData = c.appData;
    const std::string folder = UserDataFolder(environment);
    EXPECT_EQ(fs::path(folder).lexically_normal(), fs::path(c.expected).lexically_normal()) << c.name;
  }
}

TEST(SearchFolders, DataFoldersAreTheUsersThenEachAbsoluteEntryOfXdgDataDirs) {
  SearchEnvironment environment;
  environment.dataHome = At("/xdg");
#ifdef _WIN32
  EXPECT_SAME_PATHS(DataFolders(environment), At("/xdg/lexiprobe"));  // no system default
#else
  EXPECT_SAME_PATHS(DataFolders(environment), "/xdg/lexiprobe", "/usr/local/share/lexiprobe", "/usr/share/lexiprobe");
  // An empty XDG_DATA_DIRS counts as unset: the two default folders stay.
  environment.dataDirs = "";
  EXPECT_SAME_PATHS(DataFolders(environment), "/xdg/lexiprobe", "/usr/local/share/lexiprobe", "/usr/share/lexiprobe");
#endif
  // The relative and the empty entry drop out, and the slash after /b makes no difference, so four
  // entries leave two folders.
  environment.dataDirs = List({At("/a"), "relative", "", At("/b/")});
  EXPECT_SAME_PATHS(DataFolders(environment), At("/xdg/lexiprobe"), At("/a/lexiprobe"), At("/b/lexiprobe"));
  // Without a folder for the user, the list starts directly with the system ones.
  environment.dataHome.reset();
  EXPECT_SAME_PATHS(DataFolders(environment), At("/a/lexiprobe"), At("/b/lexiprobe"));
}

TEST(SearchFolders, TheTreesFolderWhenItHasOneElseTheProgramsOwn) {
  TempDir tree;
  fs::create_directories(fs::path(tree / "bin"));
  const std::string program = tree / "bin";
  // Only bin/ exists yet, so the answer is the program's own folder. The same call after
  // share/lexiprobe is created gives that folder instead.
  EXPECT_SAME_PATHS({TreeFolder(program, "../share/lexiprobe")}, program);
  fs::create_directories(fs::path(tree / "share/lexiprobe"));
  EXPECT_SAME_PATHS({TreeFolder(program, "../share/lexiprobe")}, tree / "share/lexiprobe");
  EXPECT_SAME_PATHS({TreeFolder(program, ".")}, program);
  // When the program's folder is unknown there is nothing to start from, and the result is empty.
  EXPECT_EQ(TreeFolder("", "../share/lexiprobe"), "");
}

TEST(SearchFolders, PathListsAndRepeats) {
  // Splitting drops the empty entries but does not ask for absolute paths: these have no drive on
  // Windows and are kept all the same.
  EXPECT_EQ(SplitPathList(List({"/a", "", "/b", ""})), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(SplitPathList(""), std::vector<std::string>{});
  // The first spelling of each folder stays, in its place.
  EXPECT_EQ(WithoutRepeats({At("/a/b"), At("/d"), At("/a/./b/"), At("/a/c/../b"), At("/d")}),
            (std::vector<std::string>{At("/a/b"), At("/d")}));
}

// An installed tree as this build lays it out: bin/ and, reached from it,
// the module's folder (lib/lexiprobe/) and the dictionaries' (share/lexiprobe/);
// on Windows all three are one folder.
class InstalledTree : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(fs::path(program));
    fs::create_directories(fs::path(program + "/" + install_layout::kModuleFolder));
    fs::create_directories(fs::path(dictionaries));
    // An empty file is enough, since the search is tested here and nothing loads the module.
    cli_test::WriteFile(module, "");
    environment.programFolder = program;
    environment.dataHome = At("/xdg");
    environment.dataDirs = List({At("/sys1"), At("/sys2")});
    // /sys1/lexiprobe is also what the first entry of dataDirs leads to, so this list holds a
    // repeat.
    environment.dictPath = List({At("/p1"), At("/sys1/lexiprobe"), At("/p2")});
    // Unlike the other variables, this one names the module file itself, not a folder to look in.
    environment.modulePath = At("/chosen/") + kModuleName;
  }
  // True when the dictionaries share the program's folder. Removing "the tree" would then remove
  // the program's folder as well, so tests leave those steps out.
  static bool Flat() { return std::string(install_layout::kDictionaryFolder) == "."; }
  // Members are initialised in the order they are declared: tree must come before program, and
  // program before module and dictionaries.
  TempDir tree;
  std::string program = tree / "bin";
  std::string module = program + "/" + install_layout::kModuleFolder + "/" + kModuleName;
  std::string dictionaries = program + "/" + install_layout::kDictionaryFolder;
  SearchEnvironment environment;
};

TEST_F(InstalledTree, DictionaryFoldersRunFromTheTreeToLexiprobeDictPathEachOnce) {
  // The repeat of /sys1/lexiprobe from dictPath is gone: it keeps the earlier place it has from
  // dataDirs, and /p1 and /p2 follow.
  EXPECT_SAME_PATHS(DictionaryFolders(environment), dictionaries, At("/xdg/lexiprobe"), At("/sys1/lexiprobe"),
                    At("/sys2/lexiprobe"), At("/p1"), At("/p2"));
  if (Flat()) return;
  // A program alone, its tree gone: its own folder instead.
  fs::remove_all(fs::path(dictionaries));
  environment.dictPath.reset();
  EXPECT_SAME_PATHS(DictionaryFolders(environment), program, At("/xdg/lexiprobe"), At("/sys1/lexiprobe"),
                    At("/sys2/lexiprobe"));
}

TEST_F(InstalledTree, ModuleCandidatesRunFromTheTreeToLexiprobeModule) {
  // Each folder has the module's name added, while the last candidate is modulePath as it was
  // given.
  EXPECT_SAME_PATHS(ModuleCandidates(environment), module, At("/xdg/lexiprobe/") + kModuleName,
                    At("/sys1/lexiprobe/") + kModuleName, At("/sys2/lexiprobe/") + kModuleName,
                    At("/chosen/") + kModuleName);
  EXPECT_SAME_PATHS({FindModule(environment)}, module);

  // Without the tree's module: the first candidate that exists.
  fs::remove(fs::path(module));
  if (!Flat()) {
    fs::remove_all(fs::path(module).parent_path());
    // With the module's folder gone, the first candidate moves to the program's own folder.
    EXPECT_SAME_PATHS({ModuleCandidates(environment).front()}, program + "/" + kModuleName);
  }
  TempDir dataHome;
  environment.dataHome = dataHome.path();
  // No candidate exists now: the new data folder is empty, and the made-up system and chosen paths
  // are expected to be absent on the machine.
  EXPECT_THROW(FindModule(environment), InputError);
  environment.modulePath = tree / "chosen";
  cli_test::WriteFile(tree / "chosen", "");
  EXPECT_SAME_PATHS({FindModule(environment)}, tree / "chosen");
  // The file named by modulePath is still there, so finding this one shows that the data folder
  // comes before it.
  fs::create_directories(fs::path(dataHome / "lexiprobe"));
  cli_test::WriteFile(dataHome / ("lexiprobe/" + kModuleName), "");
  EXPECT_SAME_PATHS({FindModule(environment)}, dataHome / ("lexiprobe/" + kModuleName));
}

TEST_F(InstalledTree, NoModuleAnywhereNamesEveryFileTried) {
  fs::remove(fs::path(module));
  environment.modulePath.reset();
  // Caught by hand because the text of the error is examined, not only its type.
  try {
    FindModule(environment);
    FAIL() << "found a module";
  } catch (const InputError& error) {
    const std::string message = error.what();
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(message.rfind("cannot load the plug-in: no " + kModuleName + " (tried ", 0), 0u) << message;
    // The same environment gives the same candidates, so each path that was tried must appear in
    // the message.
    for (const std::string& candidate : ModuleCandidates(environment)) {
      EXPECT_NE(message.find(candidate), std::string::npos) << candidate << " not in " << message;
    }
  }
}

}  // namespace
}  // namespace lexiprobe::cli
