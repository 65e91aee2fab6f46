#pragma once

#include <string>

namespace lexiprobe::suggest {

// The index a session made for a dictionary that has no usable one beside
// it, kept in the user's data folder (DATA/indexes/NAME-PLACE.lps) so that
// later sessions read it instead of making it again. PLACE is a digest of
// the dictionary's full path, so two dictionaries of one name never share a
// file; what the index was made from is checked when it is read, as for any
// index, so a kept one outdated by a new dictionary at that path is refused.
// Empty when `dataFolder` is.
std::string KeptIndexPath(const std::string& dataFolder, const std::string& dictionaryPath);

// Writes `image` to `path` whole or not at all, making its folder; false
// when it cannot be (a read-only or full disk), with nothing left behind.
bool KeepIndex(const std::string& path, const std::string& image);

}  // namespace lexiprobe::suggest
