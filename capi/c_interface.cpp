// The C functions of lexiprobe.h: each checks its arguments, calls into the
// checker, and turns every exception into a status and a message, so that
// none reaches the caller.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "capi/checker_handle.h"
#include "capi/last_error.h"
#include "capi/lexiprobe.h"
#include "capi/library_environment.h"
#include "dictfile/dictionary_search.h"
#include "lexiprobe_version.h"
#include "text/char_class.h"
#include "text/input_error.h"
#include "text/native_text.h"
#include "text/utf8.h"

// CheckerHandle holds a mutex and can be neither copied nor moved, so lexiprobe_open has to
// construct it in place inside this struct.
struct lexiprobe_checker {
  lexiprobe::capi::CheckerHandle handle;
};

namespace lexiprobe::capi {

namespace {

// Appended to a dictionary's name: en_US gives en_US.personal.txt.
constexpr char kPersonalSuffix[] = ".personal.txt";

// Runs `body`, which returns a status; every exception becomes one.
template <typename Body>
int Guarded(Body body) noexcept {
  // Handlers are tried in order, so std::bad_alloc has to stand before std::exception, which would
  // take it too and report an internal error.
  try {
    return body();
  } catch (const CheckerHandle::Failure& failure) {
    return Fail(failure.status, failure.message);
  } catch (const text::InputError& error) {
    // CheckerHandle turns input errors it expects into Failure with a closer status; one that
    // arrives here untranslated counts as a failure to open.
    return Fail(LEXIPROBE_ERROR_OPEN, error.what());
  } catch (const std::bad_alloc&) {
    return Fail(LEXIPROBE_ERROR_NO_MEMORY, "out of memory");
  } catch (const std::exception& error) {
    return Fail(LEXIPROBE_ERROR_INTERNAL, std::string("internal error: ") + error.what());
  } catch (...) {
    return Fail(LEXIPROBE_ERROR_INTERNAL, "internal error");
  }
}

// The word, when it is there and UTF-8; else a failure is thrown.
std::string_view WordArgument(const char* word, std::size_t length, const char* what = "word") {
  // Failure is thrown rather than returned so that callers can use the result inside an
  // expression; this works only within Guarded. The view returned points into the caller's bytes
  // and must not be kept after the call.
  if (word == nullptr) throw CheckerHandle::Failure{LEXIPROBE_ERROR_ARGUMENT, std::string("no ") + what + " (NULL)"};
  const std::string_view text(word, length);
  std::size_t bad = 0;
  if (!text::IsValidUtf8(text, bad)) {
    throw CheckerHandle::Failure{LEXIPROBE_ERROR_ARGUMENT,
                                 std::string("the ") + what + " is not UTF-8 (byte " + std::to_string(bad) + ")"};
  }
  return text;
}

CheckerHandle& HandleArgument(lexiprobe_checker* checker) {
  if (checker == nullptr) throw CheckerHandle::Failure{LEXIPROBE_ERROR_ARGUMENT, "no checker (NULL)"};
  return checker->handle;
}

// A NULL-ended copy in malloc'd memory, for lexiprobe_free_list.
char** ListOf(const std::vector<std::string>& strings) {
  // Zeroed memory keeps the list NULL-ended at every moment. For three strings there are four
  // slots; if the second string's malloc fails, slot 0 is filled and slot 1 still NULL, so
  // lexiprobe_free_list frees just the first string and the array.
  char** list = static_cast<char**>(std::calloc(strings.size() + 1, sizeof(char*)));
  if (list == nullptr) throw std::bad_alloc();
  for (std::size_t i = 0; i < strings.size(); ++i) {
    // The extra byte takes the NUL that c_str() ends with.
    list[i] = static_cast<char*>(std::malloc(strings[i].size() + 1));
    if (list[i] == nullptr) {
      lexiprobe_free_list(list);
      throw std::bad_alloc();
    }
    std::memcpy(list[i], strings[i].c_str(), strings[i].size() + 1);
  }
  return list;
}

std::vector<std::string> DictionaryNames() {
  std::vector<std::string> names;
  // The same name may turn up in several folders. The first one found keeps its place, so en_US,
  // de_DE, en_US becomes en_US, de_DE.
  for (const dictfile::FoundDictionary& found :
       dictfile::FindDictionaries(dictfile::DictionaryFolders(LibraryEnvironment()))) {
    bool seen = false;
    for (const std::string& name : names) seen = seen || name == found.name;
    if (!seen) names.push_back(found.name);
  }
  return names;
}

}  // namespace

}  // namespace lexiprobe::capi

using lexiprobe::capi::CheckerHandle;
using lexiprobe::capi::Fail;
using lexiprobe::capi::Guarded;
using lexiprobe::capi::HandleArgument;
using lexiprobe::capi::WordArgument;

extern "C" {

const char* lexiprobe_version(void) { return LEXIPROBE_VERSION; }

const char* lexiprobe_last_error(void) { return lexiprobe::capi::LastError(); }

int lexiprobe_open(const char* const* dictionaries, size_t count, const char* personal_list,
                   lexiprobe_checker** checker) {
  return Guarded([&] {
    // The caller's pointer is cleared before anything else can fail, so after a later error it
    // holds NULL, which lexiprobe_close accepts.
    if (checker == nullptr) return Fail(LEXIPROBE_ERROR_ARGUMENT, "no place for the checker (NULL)");
    *checker = nullptr;
    // NULL with a count of 0 is allowed: CheckerHandle then opens its default dictionary.
    if (dictionaries == nullptr && count > 0) return Fail(LEXIPROBE_ERROR_ARGUMENT, "no dictionaries (NULL)");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
      if (dictionaries[i] == nullptr)
        return Fail(LEXIPROBE_ERROR_ARGUMENT, "dictionary " + std::to_string(i) + " is NULL");
      // The NULL test above has to come first, since strlen needs a real string.
      names.push_back(std::string(WordArgument(dictionaries[i], std::strlen(dictionaries[i]), "dictionary name")));
    }
    // Called for its check alone: a path that is not UTF-8 throws here, before any session is
    // made.
    if (personal_list != nullptr) WordArgument(personal_list, std::strlen(personal_list), "personal list's path");
    *checker = new lexiprobe_checker{CheckerHandle(names, personal_list)};
    // The cast gives each return of the lambda the type int, as Fail has; a bare enum value would
    // break the deduction of its return type.
    return static_cast<int>(LEXIPROBE_OK);
  });
}

void lexiprobe_close(lexiprobe_checker* checker) {
  // Ending a session throws nothing the caller could act on.
  try {
    // The handle's destructor takes the process-wide session lock but not the checker's own, so no
    // other call may still be running on this checker.
    delete checker;
  } catch (...) {
  }
}

int lexiprobe_check(lexiprobe_checker* checker, const char* word, size_t length, int* correct) {
  return Guarded([&] {
    CheckerHandle& handle = HandleArgument(checker);
    const std::string_view text = WordArgument(word, length);
    // Tested before the lookup. When Check throws because a dictionary is unreadable, *correct is
    // left as it was, so it means something only after LEXIPROBE_OK.
    if (correct == nullptr) return Fail(LEXIPROBE_ERROR_ARGUMENT, "no place for the answer (NULL)");
    *correct = handle.Check(text) ? 1 : 0;
    return static_cast<int>(LEXIPROBE_OK);
  });
}

int lexiprobe_suggest(lexiprobe_checker* checker, const char* word, size_t length, char*** suggestions, size_t* count) {
  return Guarded([&] {
    CheckerHandle& handle = HandleArgument(checker);
    const std::string_view text = WordArgument(word, length);
    if (suggestions == nullptr) return Fail(LEXIPROBE_ERROR_ARGUMENT, "no place for the suggestions (NULL)");
    *suggestions = nullptr;
    // Both results are emptied before the lookup, and the count is set only once the list exists,
    // so a failure in between leaves NULL and 0.
    if (count != nullptr) *count = 0;
    const std::vector<std::string> offered = handle.Suggest(text);
    *suggestions = lexiprobe::capi::ListOf(offered);
    if (count != nullptr) *count = offered.size();
    return static_cast<int>(LEXIPROBE_OK);
  });
}

void lexiprobe_free_list(char** list) {
  if (list == nullptr) return;
  // Stops at the first NULL, which also makes it fit for a list that ListOf had filled only in
  // part.
  for (char** entry = list; *entry != nullptr; ++entry) std::free(*entry);
  std::free(list);
}

int lexiprobe_add_to_session(lexiprobe_checker* checker, const char* word, size_t length) {
  return Guarded([&] {
    // A word with no form the plug-in can be asked is passed over without an error, and the status
    // is still LEXIPROBE_OK.
    HandleArgument(checker).AddToSession(WordArgument(word, length));
    return static_cast<int>(LEXIPROBE_OK);
  });
}

int lexiprobe_add_to_personal(lexiprobe_checker* checker, const char* word, size_t length) {
  return Guarded([&] {
    // AddToPersonal takes the word into the session before it looks at the list, so a failed save
    // does not undo that.
    HandleArgument(checker).AddToPersonal(WordArgument(word, length));
    return static_cast<int>(LEXIPROBE_OK);
  });
}

int lexiprobe_store_replacement(lexiprobe_checker* checker, const char* misspelled, size_t misspelled_length,
                                const char* correction, size_t correction_length) {
  return Guarded([&] {
    CheckerHandle& handle = HandleArgument(checker);
    const std::string_view from = WordArgument(misspelled, misspelled_length, "misspelled word");
    // Nothing is stored, and no error given, for an empty correction or a misspelling without a
    // script form. A second correction for the same misspelling replaces the first.
    handle.StoreReplacement(from, WordArgument(correction, correction_length, "correction"));
    return static_cast<int>(LEXIPROBE_OK);
  });
}

int lexiprobe_list_dictionaries(char*** names, size_t* count) {
  return Guarded([&] {
    if (names == nullptr) return Fail(LEXIPROBE_ERROR_ARGUMENT, "no place for the names (NULL)");
    *names = nullptr;
    if (count != nullptr) *count = 0;
    // With no dictionaries found the caller still gets a list, holding just its closing NULL, and
    // has to free it.
    const std::vector<std::string> found = lexiprobe::capi::DictionaryNames();
    *names = lexiprobe::capi::ListOf(found);
    if (count != nullptr) *count = found.size();
    return static_cast<int>(LEXIPROBE_OK);
  });
}

int lexiprobe_dictionary_exists(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  // Not run through Guarded: an absent dictionary is an answer here, so the thread's last error
  // stays untouched. ResolveDictionary throws for a name it cannot find, and any other exception
  // reads as 0 too.
  try {
    lexiprobe::dictfile::ResolveDictionary(
        name, lexiprobe::dictfile::DictionaryFolders(lexiprobe::capi::LibraryEnvironment()));
    return 1;
  } catch (...) {
    return 0;
  }
}

char* lexiprobe_personal_list_path(const char* name) {
  char* path = nullptr;
  // The status is dropped, since the caller learns of a failure from the NULL returned. `path` is
  // set last, after the steps that may throw, so no exception can leak it.
  Guarded([&] {
    // The name becomes part of a file name in the user's folder, so a slash is refused.
    if (name == nullptr || *name == '\0' || std::strchr(name, '/') != nullptr) {
      return Fail(LEXIPROBE_ERROR_ARGUMENT, "a dictionary's name is needed (no path)");
    }
    const std::string folder = lexiprobe::dictfile::UserDataFolder(lexiprobe::capi::LibraryEnvironment());
    if (folder.empty()) return Fail(LEXIPROBE_ERROR_ARGUMENT, "no folder for the user's files ($HOME is not set)");
    const std::string file = lexiprobe::text::Utf8FromPath(lexiprobe::text::PathFromUtf8(folder) /
                                                           (std::string(name) + lexiprobe::capi::kPersonalSuffix));
    // Allocated with malloc because the caller releases it with free().
    path = static_cast<char*>(std::malloc(file.size() + 1));
    if (path == nullptr) throw std::bad_alloc();
    std::memcpy(path, file.c_str(), file.size() + 1);
    return static_cast<int>(LEXIPROBE_OK);
  });
  return path;
}

int lexiprobe_is_word_character(uint32_t code_point, int position) {
  using lexiprobe::text::CharClass;
  const CharClass what = lexiprobe::text::ClassOfCodePoint(static_cast<char32_t>(code_point));
  // Position matters for apostrophes alone: the one in "don't" gives 1, the one opening "'tis"
  // gives 0. A position outside the enum counts as an edge.
  switch (what) {
    case CharClass::kLetter:
    case CharClass::kMark:
    case CharClass::kDigit: return 1;
    case CharClass::kApostrophe: return position == LEXIPROBE_WORD_MIDDLE ? 1 : 0;
    default: return 0;
  }
}

// A string literal, which the caller must not free.
const char* lexiprobe_extra_word_characters(void) { return "'\u2019"; }

}  // extern "C"
