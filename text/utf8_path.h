#pragma once

#include <filesystem>
#include <string>

namespace lexiprobe::cli {

// The program's paths are UTF-8 text. On Windows std::filesystem reads a
// narrow string in the ANSI code page, so every conversion goes through
// these two.
inline std::filesystem::path PathFromUtf8(const std::string& utf8) { return std::filesystem::u8path(utf8); }
inline std::string Utf8FromPath(const std::filesystem::path& path) { return path.u8string(); }

}  // namespace lexiprobe::cli
