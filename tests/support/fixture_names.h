#pragma once

#include <string>
#include <vector>

namespace lexiprobe::testing {

// The fixtures of `folder` that have a file NAME`extension` (".aff"), by
// name, sorted: a fixture put in the folder is tested with no line elsewhere.
// Throws when the folder cannot be read or holds none, so that a moved
// folder is not a suite of no tests.
std::vector<std::string> FixtureNames(const std::string& folder, const std::string& extension);

}  // namespace lexiprobe::testing
