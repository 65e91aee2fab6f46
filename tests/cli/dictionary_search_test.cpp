/*
 * Tests that the dictionary folders are gathered in order and that a name resolves to the first
 * folder holding it, while a path bypasses the folders. Resolving and listing share one folder
 * vector, so its order decides both results. Files written into two temporary folders supply the
 * matches.
 */
#include "cli/dictionary_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cli/input_error.h"
#include "tests/cli/program_runner.h"

namespace lexiprobe::cli {
namespace {

using cli_test::TempDir;

TEST(DictionarySearch, FoldersAreTheProgramsThenTheSearchPath) {
  EXPECT_EQ(DictionaryFolders("/prog", nullptr), (std::vector<std::string>{"/prog"}));
  // Empty entries are dropped: "/a::/b:" splits into four pieces, and two survive.
  EXPECT_EQ(DictionaryFolders("/prog", "/a::/b:"), (std::vector<std::string>{"/prog", "/a", "/b"}));
}

TEST(DictionarySearch, NamesAreLookedUpInOrderAndPathsTakenAsGiven) {
  TempDir first, second;
  cli_test::WriteFile(second / "de_DE.lpd", "x");
  cli_test::WriteFile(first / "en_US.lpd", "x");
  cli_test::WriteFile(second / "en_US.lpd", "x");
  const std::vector<std::string> folders = {first.path(), second.path()};
  EXPECT_EQ(ResolveDictionary("en_US", folders), first / "en_US.lpd");
  EXPECT_EQ(ResolveDictionary("de_DE", folders), second / "de_DE.lpd");
  EXPECT_THROW(ResolveDictionary("fr_FR", folders), InputError);
  // A name with a slash or ending .lpd is a file, made absolute for the plug-in.
  EXPECT_EQ(ResolveDictionary(second / "./x.lpd", folders), second / "x.lpd");
  EXPECT_TRUE(std::filesystem::path(ResolveDictionary("rel.lpd", folders)).is_absolute());
  EXPECT_THROW(ResolveDictionary(first.path(), folders), InputError);

  const auto found = FindDictionaries(folders);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "en_US");
  EXPECT_EQ(found[1].name, "de_DE");
  // A duplicate name stays listed, though looking up en_US finds the first folder's copy.
  EXPECT_EQ(found[2].path, second / "en_US.lpd");
}

}  // namespace
}  // namespace lexiprobe::cli
