/*
 * Checks how a dictionary name becomes a path: DictionaryFolders makes the folder list from a
 * SearchEnvironment, ResolveDictionary looks a name up in such a list, and FindDictionaries lists
 * what the folders hold. Results are compared through SamePath, and the lookups run on real files
 * in temporary folders.
 */
#include "dictfile/dictionary_search.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_directory.h"
#include "text/input_error.h"

namespace lexiprobe::dictfile {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

#ifdef _WIN32
// Has an empty entry in the middle and one at the end; neither may add a folder, so /a and /b are
// all that is expected of it.
const char* const kSearchPath = "/a;;/b;";
#else
const char* const kSearchPath = "/a::/b:";
#endif

// Paths compare as paths: Windows spells the separator either way.
::testing::AssertionResult SamePath(const std::string& a, const std::string& b) {
  // Compares the text of the paths without asking the file system, so folders such as /prog need
  // not exist.
  if (std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << a << " is not " << b;
}

::testing::AssertionResult SamePaths(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " folders, not " << b.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    ::testing::AssertionResult same = SamePath(a[i], b[i]);
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

TEST(DictionarySearch, FoldersAreTheProgramsThenTheSearchPath) {
  SearchEnvironment environment;
  environment.programFolder = "/prog";
  environment.dataDirs = "relative";  // no data folder
  EXPECT_TRUE(SamePaths(DictionaryFolders(environment), {"/prog"}));
  environment.dictPath = kSearchPath;
  EXPECT_TRUE(SamePaths(DictionaryFolders(environment), {"/prog", "/a", "/b"}));
}

TEST(DictionarySearch, NamesAreLookedUpInOrderAndPathsTakenAsGiven) {
  TempDirectory first, second;
  WriteFile(second / "de_DE.lpd", "x");
  WriteFile(first / "en_US.lpd", "x");
  WriteFile(second / "en_US.lpd", "x");
  const std::vector<std::string> folders = {first.path(), second.path()};
  // Both folders hold en_US, and the earlier folder wins.
  EXPECT_TRUE(SamePath(ResolveDictionary("en_US", folders), first / "en_US.lpd"));
  EXPECT_TRUE(SamePath(ResolveDictionary("de_DE", folders), second / "de_DE.lpd"));
  EXPECT_THROW(ResolveDictionary("fr_FR", folders), text::InputError);
  // A name with a slash or ending .lpd is a file, made absolute for the plug-in.
  EXPECT_TRUE(SamePath(ResolveDictionary(second / "./x.lpd", folders), second / "x.lpd"));
  EXPECT_TRUE(std::filesystem::path(ResolveDictionary("rel.lpd", folders)).is_absolute());
  // An existing folder is refused as a dictionary, while x.lpd above resolves though it was never
  // written.
  EXPECT_THROW(ResolveDictionary(first.path(), folders), text::InputError);

  // A name held by two folders is listed twice, in folder order: en_US from first, then de_DE and
  // en_US from second.
  const auto found = FindDictionaries(folders);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "en_US");
  EXPECT_EQ(found[1].name, "de_DE");
  EXPECT_TRUE(SamePath(found[2].path, second / "en_US.lpd"));
}

}  // namespace
}  // namespace lexiprobe::dictfile
