#pragma once

// Helpers for the tests of the search path: absolute paths and path lists
// as this system spells them, and paths compared as paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace lexiprobe::testing {

#ifdef _WIN32
inline const std::string kModuleFileName = "lexiprobe.X32";
#else
inline const std::string kModuleFileName = "lexiprobe.so";
#endif

// An absolute path on this system: "/a/b", or "C:/a/b" on Windows.
inline std::string AbsolutePath(const std::string& path) {
#ifdef _WIN32
  return "C:" + path;
#else
  return path;
#endif
}

// Entries joined as $XDG_DATA_DIRS and $LEXIPROBE_DICT_PATH take them.
inline std::string PathList(const std::vector<std::string>& entries) {
#ifdef _WIN32
  const std::string separator = ";";  // a drive letter takes the colon
#else
  const std::string separator = ":";
#endif
  std::string list;
  for (const std::string& entry : entries) list += (list.empty() ? "" : separator) + entry;
  return list;
}

// Paths as paths: Windows spells the separator either way, and bin/. is bin.
inline std::vector<std::filesystem::path> NormalPaths(const std::vector<std::string>& paths) {
  std::vector<std::filesystem::path> normal;
  for (const std::string& path : paths) {
    normal.push_back(std::filesystem::path(path).lexically_normal());
    if (!normal.back().has_filename() && normal.back().has_relative_path()) normal.back() = normal.back().parent_path();
  }
  return normal;
}

}  // namespace lexiprobe::testing

#define EXPECT_SAME_PATHS(actual, ...)                   \
  EXPECT_EQ(::lexiprobe::testing::NormalPaths(actual), \
            ::lexiprobe::testing::NormalPaths(std::vector<std::string>{__VA_ARGS__}))
