/*
 * Converts both ways through std::filesystem's own UTF-8 functions and keeps no state.
 */
#include "text/native_text.h"

namespace lexiprobe::text {

std::filesystem::path PathFromUtf8(const std::string& utf8) { return std::filesystem::u8path(utf8); }

std::string Utf8FromPath(const std::filesystem::path& path) { return path.u8string(); }

}  // namespace lexiprobe::text
