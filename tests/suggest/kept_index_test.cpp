#include "suggest/kept_index.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "suggest/dictionary_index.h"
#include "suggest/suggestion_index.h"
#include "tests/support/dict_image.h"
#include "tests/support/temp_directory.h"
#include "text/native_text.h"

namespace lexiprobe::suggest {
namespace {

namespace fs = std::filesystem;
using lexiprobe::testing::TempDirectory;

fs::path Path(const std::string& utf8) { return text::PathFromUtf8(utf8); }

std::size_t FilesIn(const std::string& folder) {
  std::error_code error;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(Path(folder), error), {}));
}

TEST(KeptIndex, IsNamedByTheDictionarysNameAndFullPath) {
  TempDirectory dir;
  fs::create_directories(Path(dir / "a/b"));
  const std::string data = dir / "data";
  const std::string kept = KeptIndexPath(data, dir / "a/en_US.lpd");
  EXPECT_EQ(Path(kept).parent_path(), Path(data) / "indexes");
  EXPECT_EQ(Path(kept).filename().u8string().rfind("en_US-", 0), 0u) << kept;
  EXPECT_EQ(Path(kept).extension(), ".lps");
  // The same file however its path is spelled; another folder's dictionary
  // of the same name has its own.
  EXPECT_EQ(KeptIndexPath(data, dir / "a/b/../en_US.lpd"), kept);
  EXPECT_NE(KeptIndexPath(data, dir / "a/b/en_US.lpd"), kept);
  // A name no file system would take is made plain.
  const std::string odd = Path(KeptIndexPath(data, dir / "a/caf\xC3\xA9 a+b.lpd")).filename().u8string();
  EXPECT_EQ(odd.rfind("caf___a_b-", 0), 0u) << odd;
  EXPECT_EQ(KeptIndexPath("", dir / "a/en_US.lpd"), "");
}

// The first session makes the index and keeps it; the next reads it; a
// dictionary rebuilt at that path, or a kept index damaged, has it made
// again; one beside the dictionary comes first and nothing is kept for it.
TEST(KeptIndex, IsMadeOnceReadAfterAndMadeAgainWhenOutdatedOrDamaged) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  const std::string data = dir / "data";
  lexiprobe::testing::WriteDictionary(dict, {"hello", "world"});
  const std::string kept = KeptIndexPath(data, dict);
  auto origin = IndexOrigin::kBeside;
  ASSERT_TRUE(OpenIndexFor(dict, data, &origin));
  EXPECT_EQ(origin, IndexOrigin::kMade);
  ASSERT_TRUE(fs::is_regular_file(Path(kept)));
  EXPECT_EQ(FilesIn(data + "/indexes"), 1u) << "no temporary file left";

  // A time no write of this test gives a file (and one the file system can
  // hold exactly): a kept index still bearing it was read, not made again.
  const auto longAgo = fs::last_write_time(Path(kept)) - std::chrono::hours(24 * 365);
  fs::last_write_time(Path(kept), longAgo);
  auto index = OpenIndexFor(dict, data, &origin);
  ASSERT_TRUE(index);
  EXPECT_EQ(origin, IndexOrigin::kKept);
  EXPECT_EQ(index->Word(1), "world");
  EXPECT_EQ(fs::last_write_time(Path(kept)), longAgo) << "read, not made again";

  // Other words of the same size: the kept index no longer belongs.
  lexiprobe::testing::WriteDictionary(dict, {"hello", "wound"});
  index = OpenIndexFor(dict, data, &origin);
  ASSERT_TRUE(index);
  EXPECT_EQ(origin, IndexOrigin::kMade);
  EXPECT_EQ(index->Word(1), "wound");
  EXPECT_NE(fs::last_write_time(Path(kept)), longAgo);
  ASSERT_TRUE(OpenIndexFor(dict, data, &origin));
  EXPECT_EQ(origin, IndexOrigin::kKept);

  fs::resize_file(Path(kept), fs::file_size(Path(kept)) - 1);
  index = OpenIndexFor(dict, data, &origin);
  ASSERT_TRUE(index);
  EXPECT_EQ(origin, IndexOrigin::kMade);
  EXPECT_EQ(index->Word(1), "wound");

  lexiprobe::testing::WriteFile(SuggestionIndex::PathFor(dict), BuildIndexImage(dict, nullptr, nullptr));
  fs::remove(Path(kept));
  ASSERT_TRUE(OpenIndexFor(dict, data, &origin));
  EXPECT_EQ(origin, IndexOrigin::kBeside);
  EXPECT_FALSE(fs::exists(Path(kept)));
}

// A data folder that cannot be written (a file where it belongs, which
// stops root as well) leaves the index in memory, and nothing behind.
TEST(KeptIndex, AFolderThatCannotBeWrittenLeavesTheIndexInMemory) {
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  lexiprobe::testing::WriteDictionary(dict, {"hello", "world"});
  for (const std::string& blocked : {dir / "data", dir / "data/indexes"}) {
    fs::remove_all(Path(dir / "data"));
    fs::create_directories(Path(blocked).parent_path());
    lexiprobe::testing::WriteFile(blocked, "not a folder");
    auto origin = IndexOrigin::kBeside;
    const auto index = OpenIndexFor(dict, dir / "data", &origin);
    ASSERT_TRUE(index) << blocked;
    EXPECT_EQ(origin, IndexOrigin::kMemory) << blocked;
    EXPECT_EQ(index->Word(0), "hello");
    EXPECT_EQ(lexiprobe::testing::ReadFile(blocked), "not a folder");
  }
  EXPECT_FALSE(KeepIndex(dir / "data/indexes/d.lps", "image"));
}

}  // namespace
}  // namespace lexiprobe::suggest
