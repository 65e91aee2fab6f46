#pragma once

#include <string>
#include <vector>

namespace lexiprobe::platform {

// What separates the entries of a list of paths in a variable such as
// $XDG_DATA_DIRS or $DICPATH: ':', or ';' on Windows, where a drive letter
// takes the colon.
#if defined(_WIN32)
constexpr char kPathListSeparator = ';';
#else
constexpr char kPathListSeparator = ':';
#endif

// The entries of such a list, empty ones left out.
std::vector<std::string> SplitPathList(const std::string& list);

}  // namespace lexiprobe::platform
