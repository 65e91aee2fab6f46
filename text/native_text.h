#pragma once

#include <filesystem>
#include <string>

namespace lexiprobe::text {

// The tools keep every string, file names included, in UTF-8. Where they
// meet the file system these turn it into what the platform takes: on
// Windows a narrow file name is in the ANSI code page, so paths go through
// UTF-16 (std::filesystem::path's own form there) instead.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace lexiprobe::text
