#pragma once

#include <filesystem>
#include <string>

namespace lexiprobe::text {

// The tools keep every string, file names included, in UTF-8. Where they
// meet the platform these turn it into what the platform takes: on Windows a
// narrow file name or environment string is in the ANSI code page, so paths
// go through UTF-16 (std::filesystem::path's own form there) instead.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

// An environment variable's value in UTF-8; empty when it is not set.
std::string EnvironmentUtf8(const char* name);

// Standard input and output carry bytes as they are: on Windows not text
// mode, where byte 0x1A ends the input and line ends are rewritten.
void BinaryStandardStreams();

}  // namespace lexiprobe::text
