/*
 * Lists the files of one folder that carry a given extension and returns their names without it.
 */
#include "tests/support/fixture_names.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lexiprobe::testing {

std::vector<std::string> FixtureNames(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::u8path(folder))) {
    const fs::path& path = entry.path();
    // The extension is compared with its dot and in exact case, and only the last one is cut:
    // a.b.aff gives a.b.
    if (entry.is_regular_file() && path.extension().u8string() == extension) names.push_back(path.stem().u8string());
  }
  if (names.empty()) throw std::runtime_error("no fixture NAME" + extension + " in " + folder);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace lexiprobe::testing
