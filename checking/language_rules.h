#pragma once

#include <optional>
#include <string_view>

namespace lexiprobe::checking {

// Languages whose spelling asks more than a list of words can give: French
// and Italian elide ("l'été", "dell'utente"), German capitals write SS for
// ß ("STRASSE").
enum class Language { kOther, kFrench, kItalian, kGerman };

// From a dictionary's name or path: "fr_FR", "fr-CA", "/x/it_IT.lpd",
// "de_DE-full", "ngerman", "french". kOther when it names none of these.
Language LanguageOfDictionary(std::string_view nameOrPath);

// For --lang: the same spellings; nullopt when it is not one of them.
std::optional<Language> ParseLanguage(std::string_view name);

// Whether `head`, the part of a word before its apostrophe in any case
// ("L", "qu", "Dell"), is one of the language's elided words.
bool IsElision(Language language, std::string_view head);

}  // namespace lexiprobe::checking
