/*
 * Cuts a list at its separators, so that "a::b" split at ':' gives "a" and "b".
 */
#include "platform/path_list.h"

namespace lexiprobe::platform {

std::vector<std::string> SplitPathList(const std::string& list) {
  std::vector<std::string> entries;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(kPathListSeparator, start);
    if (end == std::string::npos) end = list.size();
    if (end > start) entries.push_back(list.substr(start, end - start));
    // After the last entry this is size() + 1, which ends the loop.
    start = end + 1;
  }
  return entries;
}

}  // namespace lexiprobe::platform
