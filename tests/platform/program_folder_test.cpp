#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace lexiprobe::platform {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolder, HoldsTheRunningProgram) {
  const std::string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
  const fs::path path = fs::u8path(folder);
  EXPECT_TRUE(path.is_absolute()) << folder;
#if defined(_WIN32)
  EXPECT_TRUE(fs::is_regular_file(path / "platform_tests.exe")) << folder;
#else
  EXPECT_TRUE(fs::is_regular_file(path / "platform_tests")) << folder;
#endif
}

}  // namespace
}  // namespace lexiprobe::platform
