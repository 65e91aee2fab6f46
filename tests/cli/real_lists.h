#pragma once

#include <string>
#include <vector>

namespace lexiprobe::cli_test {

// Debian's word lists; a test skips a list that is not installed.
struct RealList {
  const char* name;
  const char* path;
};
std::vector<RealList> RealLists();

struct ListEntry {
  std::string utf8;    // as in the list
  std::string cp1252;  // as a script passes it
};
// Every non-blank line of a list (all of these are in Windows-1252).
std::vector<ListEntry> ReadRealList(const std::string& path);

// Case mapping of Windows-1252 letters as people expect it, except for the
// five pairs that the plug-in's tables keep apart (Š/š, Ž/ž, Ð/ð, Ý/ý,
// Þ/þ): those letters are left as they are.
std::string LowerUtf8(const std::string& utf8);
std::string LowerCp1252(const std::string& cp1252);
std::string UpperCp1252(const std::string& cp1252);
std::string CapitalisedCp1252(const std::string& cp1252);

}  // namespace lexiprobe::cli_test
