#pragma once

#include <string>
#include <vector>

namespace lexiprobe::bench {

// Runs of ASCII letters, joined across an apostrophe that stands between two
// letters ("don't" is one token, "'tis" and "o'" lose the apostrophe). Every
// checker sees exactly these bytes.
std::vector<std::string> Tokenize(const std::string& text);

// The whole file; throws on failure.
std::string ReadFile(const std::string& path);

// The text file's tokens, at most maxTokens of them (0: all).
std::vector<std::string> LoadTokens(const std::string& path, std::size_t maxTokens);

}  // namespace lexiprobe::bench
