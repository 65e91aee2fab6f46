#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace lexiprobe::lsp {

// What the client configures, through initializationOptions or
// workspace/didChangeConfiguration:
//   {"dictionaries": ["en_US", "de_DE"],        -d names or paths, for every document
//    "dictionaries": {"markdown": ["de_DE"], "*": ["en_US"]},   or per languageId
//    "personalList": "~/.lexiprobe.words",      the list -p names
//    "severity": "information",                 error, warning, information or hint (or 1-4)
//    "identifiers": true}                       source files: identifiers too, in parts
// The same object may stand under a "lexiprobe" key.
struct Settings {
  std::vector<std::string> dictionaries;                       // for a languageId not named below
  std::map<std::string, std::vector<std::string>> byLanguage;  // languageId -> dictionaries
  std::optional<std::string> personalList;
  int severity = 3;  // Information
  bool identifiers = false;

  const std::vector<std::string>& DictionariesFor(const std::string& languageId) const;
  bool operator==(const Settings& other) const {
    return dictionaries == other.dictionaries && byLanguage == other.byLanguage && personalList == other.personalList &&
           severity == other.severity && identifiers == other.identifiers;
  }
};

// Applies what `options` sets to `settings`, leaving the rest; one message
// for each value that is not understood (it is left out).
std::vector<std::string> ApplySettings(const nlohmann::json& options, Settings& settings);

}  // namespace lexiprobe::lsp
