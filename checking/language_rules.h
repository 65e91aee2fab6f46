#pragma once

#include <optional>
#include <string_view>

#include "suggest/keyboard_layout.h"

namespace lexiprobe::checking {

// Languages whose spelling asks more than a list of words can give: French
// and Italian elide ("l'été", "dell'utente"), German capitals write SS for
// ß ("STRASSE"); and the keyboards of French, German and Spanish put letters
// where English's does not, which the suggestions' slips follow.
enum class Language { kOther, kFrench, kItalian, kGerman, kSpanish };

// From a dictionary's name or path: "fr_FR", "fr-CA", "/x/it_IT.lpd",
// "de_DE-full", "ngerman", "french", "es_MX". kOther when it names none of
// these.
Language LanguageOfDictionary(std::string_view nameOrPath);

// For --lang: the same spellings; nullopt when it is not one of them.
std::optional<Language> ParseLanguage(std::string_view name);

// The keyboard the language is typed on: AZERTY for French, QWERTZ for
// German, Spanish's for Spanish, QWERTY for the others.
suggest::Keyboard KeyboardOf(Language language);

// Whether `head`, the part of a word before its apostrophe in any case
// ("L", "qu", "Dell"), is one of the language's elided words.
bool IsElision(Language language, std::string_view head);

}  // namespace lexiprobe::checking
