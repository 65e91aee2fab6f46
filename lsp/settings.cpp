/*
 * Turns the JSON a client sends into changes on a Settings value, and picks the dictionaries for a
 * document's language. ApplySettings walks the keys and writes what it understands straight into
 * the caller's object, so a bad value does not undo the good ones beside it. Names and
 * HomeExpanded convert single values for it.
 */
#include "lsp/settings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace lexiprobe::lsp {

namespace {

using nlohmann::json;

constexpr const char* kSeverities[] = {"error", "warning", "information", "hint"};

// Builds the list aside and moves it to `out` only at the end, so a refused value leaves `out` as
// it was. One bad entry refuses the whole array, and so does an empty array.
bool Names(const json& value, std::vector<std::string>& out) {
  std::vector<std::string> names;
  if (value.is_string()) {
    names.push_back(value.get<std::string>());
  } else if (value.is_array()) {
    for (const json& name : value) {
      if (!name.is_string() || name.get_ref<const std::string&>().empty()) return false;
      names.push_back(name.get<std::string>());
    }
  } else {
    return false;
  }
  if (names.empty()) return false;
  out = std::move(names);
  return true;
}

std::string HomeExpanded(const std::string& path) {
  if (path.rfind("~/", 0) != 0) return path;
  const char* home = std::getenv("HOME");
  if (home == nullptr) home = std::getenv("USERPROFILE");
  // substr(1) drops only the tilde: with HOME=/home/u, "~/words" becomes "/home/u" + "/words".
  return home == nullptr ? path : std::string(home) + path.substr(1);
}

}  // namespace

const std::vector<std::string>& Settings::DictionariesFor(const std::string& languageId) const {
  const auto found = byLanguage.find(languageId);
  return found == byLanguage.end() ? dictionaries : found->second;
}

std::vector<std::string> ApplySettings(const json& given, Settings& settings) {
  std::vector<std::string> problems;
  const json& options = given.is_object() && given.contains("lexiprobe") ? given["lexiprobe"] : given;
  if (options.is_null()) return problems;
  if (!options.is_object()) return {"settings: an object was expected"};
  for (const auto& [key, value] : options.items()) {
    bool understood = true;
    if (key == "dictionaries") {
      if (value.is_object()) {
        std::map<std::string, std::vector<std::string>> byLanguage;
        for (const auto& [language, names] : value.items()) {
          std::vector<std::string> list;
          if (!Names(names, list)) {
            understood = false;
          } else if (language == "*" || language == "default") {
            settings.dictionaries = list;
          } else {
            byLanguage[language] = list;
          }
        }
        // Replaces the old map whole: a language absent from this object loses its earlier list
        // and falls back to `dictionaries`, which changes only if "*" or "default" was given.
        settings.byLanguage = std::move(byLanguage);
      } else {
        understood = Names(value, settings.dictionaries);
        // DictionariesFor prefers byLanguage, so old entries there would hide the plain list meant
        // for every document.
        if (understood) settings.byLanguage.clear();
      }
    } else if (key == "personalList") {
      if (value.is_null()) {
        settings.personalList.reset();
      } else if (value.is_string() && !value.get_ref<const std::string&>().empty()) {
        settings.personalList = HomeExpanded(value.get<std::string>());
      } else {
        understood = false;
      }
    } else if (key == "severity") {
      understood = false;
      if (value.is_number_integer() && value.get<int>() >= 1 && value.get<int>() <= 4) {
        settings.severity = value.get<int>();
        understood = true;
      } else if (value.is_string()) {
        for (int i = 0; i < 4; ++i) {
          if (value.get_ref<const std::string&>() == kSeverities[i]) {
            // Index 0, "error", is stored as 1 and index 3, "hint", as 4, matching the numeric
            // form.
            settings.severity = i + 1;
            understood = true;
          }
        }
      }
    } else if (key == "identifiers") {
      understood = value.is_boolean();
      if (understood) settings.identifiers = value.get<bool>();
    } else {
      problems.push_back("settings: unknown setting '" + key + "' ignored");
      // This key already has its message; going on would skip nothing else but the check below.
      continue;
    }
    if (!understood) problems.push_back("settings: the value of '" + key + "' is not understood: " + value.dump());
  }
  return problems;
}

}  // namespace lexiprobe::lsp
