#include "platform/program_folder.h"
#include "platform/library_folder.h"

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

// Linked into the program itself, the library's folder is the program's; the
// C library's tests find the module beside a shared library through it.
TEST(LibraryFolder, OfCodeLinkedIntoTheProgramIsTheProgramsFolder) {
  const std::string folder = LibraryFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(fs::u8path(folder), fs::u8path(ProgramFolder()));
}

}  // namespace
}  // namespace lexiprobe::platform
