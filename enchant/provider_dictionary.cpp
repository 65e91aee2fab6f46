// A dictionary's callbacks: each hands the word to the C library and tells
// enchant of a failure through the dictionary's error.
#include "enchant/provider_dictionary.h"

#include <glib.h>

#include <cstddef>

#include "enchant/glib_list.h"

namespace lexiprobe::enchant {

namespace {

// Valid only for dictionaries made by NewDictionary, which stores the checker in user_data; the
// cast itself checks nothing.
lexiprobe_checker* CheckerOf(EnchantDict* me) { return static_cast<lexiprobe_checker*>(me->user_data); }

int Check(EnchantDict* me, const char* const word, size_t length) {
  int correct = 0;
  if (lexiprobe_check(CheckerOf(me), word, length, &correct) != LEXIPROBE_OK) {
    enchant_dict_set_error(me, lexiprobe_last_error());
    // Negative keeps a failed check apart from 1, a misspelled word.
    return -1;
  }
  // The C library's flag is turned round: correct = 1 returns 0, correct = 0 returns 1.
  return correct ? 0 : 1;  // enchant's: 0 correct, 1 misspelled
}

char** Suggest(EnchantDict* me, const char* const word, size_t length, size_t* count) {
  char** offered = nullptr;
  size_t n = 0;
  if (lexiprobe_suggest(CheckerOf(me), word, length, &offered, &n) != LEXIPROBE_OK) {
    enchant_dict_set_error(me, lexiprobe_last_error());
    *count = 0;
    return nullptr;
  }
  // ToGlibList frees the C library's list, even when n is 0, so nothing is released here.
  return ToGlibList(offered, n, count);
}

// With no return value, a failure shows only in the dictionary's error.
void AddToPersonal(EnchantDict* me, const char* const word, size_t length) {
  if (lexiprobe_add_to_personal(CheckerOf(me), word, length) != LEXIPROBE_OK) {
    enchant_dict_set_error(me, lexiprobe_last_error());
  }
}

void AddToSession(EnchantDict* me, const char* const word, size_t length) {
  if (lexiprobe_add_to_session(CheckerOf(me), word, length) != LEXIPROBE_OK) {
    enchant_dict_set_error(me, lexiprobe_last_error());
  }
}

void StoreReplacement(EnchantDict* me, const char* const misspelled, size_t misspelledLength,
                      const char* const correction, size_t correctionLength) {
  if (lexiprobe_store_replacement(CheckerOf(me), misspelled, misspelledLength, correction, correctionLength) !=
      LEXIPROBE_OK) {
    enchant_dict_set_error(me, lexiprobe_last_error());
  }
}

const char* ExtraWordCharacters(EnchantDict*) { return lexiprobe_extra_word_characters(); }

// Enchant's position is 0, 1 or 2 for a word's start, middle or end, so narrowing it to int loses
// nothing.
int IsWordCharacter(EnchantDict*, uint32_t character, size_t position) {
  return lexiprobe_is_word_character(character, static_cast<int>(position));
}

}  // namespace

EnchantDict* NewDictionary(lexiprobe_checker* checker) {
  // Zeroed memory leaves every callback not assigned below null, and must be released with g_free,
  // as DisposeDictionary does.
  EnchantDict* dictionary = g_new0(EnchantDict, 1);
  // From here the dictionary owns the checker; the caller must not close it.
  dictionary->user_data = checker;
  dictionary->check = Check;
  dictionary->suggest = Suggest;
  dictionary->add_to_personal = AddToPersonal;
  dictionary->add_to_session = AddToSession;
  dictionary->store_replacement = StoreReplacement;
  dictionary->get_extra_word_characters = ExtraWordCharacters;
  dictionary->is_word_character = IsWordCharacter;
  return dictionary;
}

// The checker is closed first because its pointer is read out of the dictionary, which g_free then
// releases.
void DisposeDictionary(EnchantDict* dictionary) {
  lexiprobe_close(CheckerOf(dictionary));
  g_free(dictionary);
}

}  // namespace lexiprobe::enchant
