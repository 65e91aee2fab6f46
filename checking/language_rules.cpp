/*
 * Maps names of dictionaries and languages to a Language, and answers what hangs on it: the
 * keyboard layout and the elided words. LanguageOfDictionary and ParseLanguage share LeadingWord
 * and Named, so both know the same spellings; the first drops any folder and falls back to kOther,
 * the second reports an unknown name as nullopt. Nothing here keeps state between calls.
 */
#include "checking/language_rules.h"

#include <string>

namespace lexiprobe::checking {

namespace {

// Only A to Z change, whatever the locale: 'D' (68) becomes 'd' (100). Bytes of UTF-8 letters stay
// as they are.
std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return lower;
}

// Expects small letters, as LeadingWord gives them, and compares whole words: "fra" names nothing.
std::optional<Language> Named(const std::string& word) {
  // français, its a written \x61 so that the escape before it ends there.
  if (word == "fr" || word == "french" || word == "francais" || word == "fran\xC3\xA7\x61is") {
    return Language::kFrench;
  }
  if (word == "it" || word == "italian" || word == "italiano") return Language::kItalian;
  if (word == "de" || word == "german" || word == "ngerman" || word == "ogerman" || word == "deutsch") {
    return Language::kGerman;
  }
  if (word == "es" || word == "spanish" || word == "espanol" || word == "espa\xC3\xB1ol" || word == "castellano") {
    return Language::kSpanish;
  }
  return std::nullopt;
}

// The name's leading run of letters: "fr" of "fr_FR.lpd", "ngerman" of "ngerman".
std::string LeadingWord(std::string_view name) {
  // Stops at the first separator, so "de_DE-full" gives "de"; a name that begins with one gives an
  // empty word, which matches no language.
  std::size_t end = 0;
  while (end < name.size() && name[end] != '_' && name[end] != '-' && name[end] != '.' && name[end] != '@') ++end;
  return LowerAscii(name.substr(0, end));
}

}  // namespace

Language LanguageOfDictionary(std::string_view nameOrPath) {
  // Either kind of slash ends the folder: "/x/it_IT.lpd" leaves "it_IT.lpd", and so Italian.
  // Without this the leading word would be taken from the folder.
  const std::size_t slash = nameOrPath.find_last_of("/\\");
  const std::string_view base = slash == std::string_view::npos ? nameOrPath : nameOrPath.substr(slash + 1);
  return Named(LeadingWord(base)).value_or(Language::kOther);
}

std::optional<Language> ParseLanguage(std::string_view name) { return Named(LeadingWord(name)); }

suggest::Keyboard KeyboardOf(Language language) {
  switch (language) {
    case Language::kFrench: return suggest::Keyboard::kAzerty;
    case Language::kGerman: return suggest::Keyboard::kQwertz;
    case Language::kSpanish: return suggest::Keyboard::kSpanish;
    case Language::kItalian:
    case Language::kOther: break;
  }
  return suggest::Keyboard::kQwerty;
}

bool IsElision(Language language, std::string_view head) {
  // The elided forms written with an apostrophe before a vowel or mute h.
  static const char* const kFrench[] = {"c",  "d",     "j",      "l",      "m",      "n",      "s",      "t",
                                        "qu", "jusqu", "lorsqu", "puisqu", "quoiqu", "quelqu", "presqu", nullptr};
  static const char* const kItalian[] = {"c",     "d",     "l",    "m",    "n",    "s",      "t",       "v",
                                         "un",    "all",   "dall", "dell", "nell", "sull",   "coll",    "pell",
                                         "quell", "quest", "bell", "buon", "sant", "nessun", "ciascun", "qualcun",
                                         "tutt",  "senz",  "anch", "mezz", "cent", nullptr};
  const char* const* list = language == Language::kFrench    ? kFrench
                            : language == Language::kItalian ? kItalian
                                                             : nullptr;
  // The longest entries, such as "ciascun", have 7 letters, so a head over 8 bytes is refused
  // before it is copied. A longer entry added to a list needs this limit raised.
  if (list == nullptr || head.empty() || head.size() > 8) return false;
  const std::string lower = LowerAscii(head);
  for (const char* const* at = list; *at != nullptr; ++at) {
    if (lower == *at) return true;
  }
  return false;
}

}  // namespace lexiprobe::checking
