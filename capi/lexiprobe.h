/* lexiprobe.h: spell checking for programs that embed a checker.
 *
 * The same checking and suggestions as the lexiprobe command line: the
 * dictionaries' words through the plug-in module, their case rules and
 * compounds, the language's rules, the user's personal list.
 *
 *   #include <lexiprobe.h>          cc prog.c -llexiprobe
 *
 *   lexiprobe_checker *checker;
 *   const char *names[] = {"en_US"};
 *   if (lexiprobe_open(names, 1, NULL, &checker) != LEXIPROBE_OK)
 *     fprintf(stderr, "%s\n", lexiprobe_last_error());
 *   int correct;
 *   lexiprobe_check(checker, "café", strlen("café"), &correct);
 *   lexiprobe_close(checker);
 *
 * Words are UTF-8, given with their length in bytes (no NUL needed).
 * Every function but lexiprobe_close and lexiprobe_free_list returns
 * LEXIPROBE_OK or an error code; lexiprobe_last_error then says what went
 * wrong, naming the dictionary or file and the cause.
 *
 * Threads: any function may be called from any thread. Calls on one
 * checker are taken one at a time (a checker shared by threads is safe but
 * answers one of them at a time); checkers of their own check side by side,
 * so give each thread its own for speed. lexiprobe_last_error is the
 * calling thread's.
 */
#ifndef LEXIPROBE_H
#define LEXIPROBE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct lexiprobe_checker lexiprobe_checker;

enum lexiprobe_status {
  LEXIPROBE_OK = 0,
  /* A null pointer where one is needed, a word that is not UTF-8. */
  LEXIPROBE_ERROR_ARGUMENT = 1,
  /* A dictionary named is in none of the folders searched (lexiprobe -D). */
  LEXIPROBE_ERROR_NOT_FOUND = 2,
  /* lexiprobe_open could not set up: the plug-in module missing or failing,
   * a dictionary it refuses, a personal list that cannot be read. */
  LEXIPROBE_ERROR_OPEN = 3,
  /* A dictionary could not be read during a lookup (damaged or cut short):
   * no answer was given; lexiprobe verify tells more. */
  LEXIPROBE_ERROR_DICTIONARY = 4,
  /* The personal list could not be written, or the checker has none; the
   * word is still taken for this session. */
  LEXIPROBE_ERROR_PERSONAL_LIST = 5,
  LEXIPROBE_ERROR_NO_MEMORY = 6,
  LEXIPROBE_ERROR_INTERNAL = 7
};

/* The library's version, "0.1.0". */
const char *lexiprobe_version(void);

/* What the last failing call on this thread said, in UTF-8; "" when none
 * has failed. Valid until the next failing call on this thread. */
const char *lexiprobe_last_error(void);

/* Opens `count` dictionaries, each a name (en_US: en_US.lpd in the folders
 * lexiprobe -D lists) or a path (with a slash, or ending .lpd); count 0 is
 * the default, en_US. `personal_list` (UTF-8 path, or NULL for none) is a
 * word list of the user's, as lexiprobe -p takes: its words are correct,
 * and lexiprobe_add_to_personal saves words into it (a list that does not
 * exist yet is made then). The languages' rules (French elisions, German
 * capitals) are those the dictionaries' names say: fr_FR is French. */
int lexiprobe_open(const char *const *dictionaries, size_t count, const char *personal_list,
                   lexiprobe_checker **checker);

/* Closes the dictionaries; NULL is ignored. */
void lexiprobe_close(lexiprobe_checker *checker);

/* Sets *correct to 1 when the word is spelled right, else 0. A dictionary
 * replaced or rewritten since it was opened is opened anew first (noticed
 * within a second). */
int lexiprobe_check(lexiprobe_checker *checker, const char *word, size_t length, int *correct);

/* The suggestions for a word, best first: a NULL-ended array of UTF-8
 * strings, empty when there are none, for lexiprobe_free_list; *count (if
 * not NULL) is how many. A correction stored for the word comes first. */
int lexiprobe_suggest(lexiprobe_checker *checker, const char *word, size_t length, char ***suggestions, size_t *count);

/* Frees a list this library returned; NULL is ignored. */
void lexiprobe_free_list(char **list);

/* Takes the word as correct until the checker is closed, in the casings a
 * dictionary word so spelled has (added "zorgle" takes "Zorgle" and
 * "ZORGLE" too, added "Zorgle" not "zorgle"); it may be suggested, in its
 * own casing first. */
int lexiprobe_add_to_session(lexiprobe_checker *checker, const char *word, size_t length);

/* As lexiprobe_add_to_session, and saves the word into the personal list at
 * once. LEXIPROBE_ERROR_PERSONAL_LIST when it could not be saved, or the
 * checker was opened without a list. */
int lexiprobe_add_to_personal(lexiprobe_checker *checker, const char *word, size_t length);

/* The user corrected `misspelled` to `correction`: for this session, the
 * correction is the first suggestion for that word while it checks correct. */
int lexiprobe_store_replacement(lexiprobe_checker *checker, const char *misspelled, size_t misspelled_length,
                                const char *correction, size_t correction_length);

/* The dictionaries the folders hold, by name (en_US, de_DE ...), the user's
 * first, each once: a NULL-ended list for lexiprobe_free_list. */
int lexiprobe_list_dictionaries(char ***names, size_t *count);

/* Whether a dictionary of this name (or path) is there: 1 or 0. */
int lexiprobe_dictionary_exists(const char *name);

/* The personal list kept for a dictionary name: NAME.personal.txt in the
 * user's lexiprobe folder (~/.local/share/lexiprobe). A string to free();
 * NULL (and the error) when the user's folder is unknown ($HOME unset). */
char *lexiprobe_personal_list_path(const char *name);

/* Where a character stands in a word, for lexiprobe_is_word_character. */
enum lexiprobe_position { LEXIPROBE_WORD_START = 0, LEXIPROBE_WORD_MIDDLE = 1, LEXIPROBE_WORD_END = 2 };

/* Whether the text's word may hold this code point at `position`, as the
 * command line splits text into words: letters, combining marks and digits
 * anywhere; apostrophes (' and U+2019) only between letters. 1 or 0. */
int lexiprobe_is_word_character(uint32_t code_point, int position);

/* The characters other than letters, marks and digits that words hold, in
 * UTF-8: the two apostrophes. */
const char *lexiprobe_extra_word_characters(void);

#ifdef __cplusplus
}
#endif

#endif /* LEXIPROBE_H */
