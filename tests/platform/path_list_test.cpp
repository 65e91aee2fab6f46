#include "platform/path_list.h"

#include <gtest/gtest.h>

#include "tests/support/search_paths.h"

namespace lexiprobe::platform {
namespace {

using testing::PathList;

TEST(PathList, EntriesInOrderWithoutEmptyOnes) {
  EXPECT_EQ(SplitPathList(PathList({"/a", "", "/b", ""})), (std::vector<std::string>{"/a", "/b"}));
  EXPECT_EQ(SplitPathList(""), std::vector<std::string>{});
#if defined(_WIN32)
  // The colon of a drive letter separates nothing.
  EXPECT_EQ(SplitPathList("C:\\a;D:\\b"), (std::vector<std::string>{"C:\\a", "D:\\b"}));
#endif
}

}  // namespace
}  // namespace lexiprobe::platform
