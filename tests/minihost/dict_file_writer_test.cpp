// The end-to-end tests trust this helper to write the format's worked
// example, so its bytes are pinned here.
#include <gtest/gtest.h>

#include "tests/support/dict_image.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::testing {
namespace {

TEST(DictFileWriter, WritesTheWorkedExample) {
  TempDirectory dir;
  WriteDictionary(dir / "en.lpd", {"at", "and", "an"});
  const std::string bytes = ReadFile(dir / "en.lpd");
  ASSERT_EQ(bytes.size(), 63116u);
  EXPECT_EQ(bytes.substr(128, 8), std::string("\x00\x88\x00\x28\x00\x00\x00\x02", 8));
  EXPECT_EQ(bytes.substr(24004, 6), std::string("\x00\x00\xF6\x88\x00\x02", 6));
  EXPECT_EQ(bytes.substr(24010, 6), std::string("\x00\x00\xF6\x8A\x00\x01", 6));
  EXPECT_EQ(bytes.substr(63112), "ntnd");
  // Every other index entry is zero.
  std::string index = bytes.substr(136, 62976);
  index.replace(24004 - 136, 12, 12, '\0');
  EXPECT_EQ(index, std::string(62976, '\0'));
}

TEST(DictFileWriter, IncompatibleHeaderStoresTheFieldsLittleEndian) {
  TempDirectory dir;
  WriteIncompatibleDictionary(dir / "bad.lpd");
  const std::string bytes = ReadFile(dir / "bad.lpd");
  ASSERT_EQ(bytes.size(), 63116u);
  EXPECT_EQ(bytes.substr(128, 4), std::string("\x88\x00\x28\x00", 4));
}

}  // namespace
}  // namespace lexiprobe::testing
