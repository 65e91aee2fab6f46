#include "dictfile/hunspell_dictionaries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/temp_directory.h"

namespace lexiprobe::dictfile {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteFile;

// Each NAME.dic with its NAME.aff, first folder first and sorted within it;
// a name an earlier folder has hides the later ones.
TEST(HunspellDictionaries, AreFoundFirstFolderFirstAndOnceByName) {
  TempDirectory dir;
  for (const char* folder : {"a", "b"}) std::filesystem::create_directory(std::filesystem::u8path(dir / folder));
  for (const char* file : {"a/en_US.dic", "a/en_US.aff", "a/de.dic", "a/de.aff", "a/fr.dic", "b/en_US.dic",
                           "b/en_US.aff", "b/it.dic", "b/it.aff", "b/nl.aff"}) {
    WriteFile(dir / file, "");
  }
  std::vector<std::pair<std::string, std::string>> found;
  for (const HunspellDictionary& d : FindHunspellDictionaries({dir / "a", dir / "missing", dir / "b"})) {
    found.emplace_back(d.name, std::filesystem::u8path(d.dic).parent_path().filename().u8string());
  }
  EXPECT_EQ(found, (std::vector<std::pair<std::string, std::string>>{{"de", "a"}, {"en_US", "a"}, {"it", "b"}}));
}

}  // namespace
}  // namespace lexiprobe::dictfile
