// The end-to-end tests trust this helper to write the format's worked
// example, so its bytes are pinned here.
#include "tests/minihost/dict_file_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace lexiprobe::minihost::testing {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DictFileWriter, WritesTheWorkedExample) {
  ScratchDirectory dir;
  WriteDictionary(dir.file("en.lpd"), {"at", "and", "an"});
  const std::string bytes = ReadAll(dir.file("en.lpd"));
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
  ScratchDirectory dir;
  WriteIncompatibleDictionary(dir.file("bad.lpd"));
  const std::string bytes = ReadAll(dir.file("bad.lpd"));
  ASSERT_EQ(bytes.size(), 63116u);
  EXPECT_EQ(bytes.substr(128, 4), std::string("\x88\x00\x28\x00", 4));
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
