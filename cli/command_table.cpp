// The commands of `lexiprobe`, one row each. A new command is a row here and
// its handler in command_NAME.cpp (CMake picks the file up by its name).
#include "cli/command_table.h"

namespace lexiprobe::cli {

// Holds the table that leads from what the user types to the code that runs. main searches the
// rows, prints a row's usage when help is asked for, and otherwise calls its handler with an
// Invocation that refers back to the row, from which messages take the command's name. The
// handlers are declared here by hand, so each must match its definition in namespace and
// signature, or the program does not link. A handler returns the exit code; an error that ends it
// is thrown, and main makes it a message and exit code 2.
int RunBuild(const Invocation& invocation);
// The exit code comes from the findings alone: 0 with none, 1 with one or more. A file that is not
// a dictionary is refused by an exception while it is being opened, so it gets its 2 from main and
// not from the handler.
int RunVerify(const Invocation& invocation);
// verify, info and dump promise the same exit codes. The values are constants in
// cli/examined_dictionary.h, and the sentence about them stands in all three usage texts below, so
// a change to one code has to be made in each of these places.
int RunInfo(const Invocation& invocation);
// The slot order promised in the usage is the order of ForEachReadSlot, which counts slots up from
// 0 and passes over the empty ones. Words in slots that no lookup reads are not visited there,
// only added up in its return value.
int RunDump(const Invocation& invocation);
// By its usage this exits with 1 when a word is misspelled, as suggest does. list differs: RunList
// returns 0 however many words it prints, so a script has to read its output instead.
int RunCheck(const Invocation& invocation);
// The row has no alias, so the word must come first, and main passes on only what follows it:
// "lexiprobe suggest teh" gives the handler the single argument "teh".
int RunSuggest(const Invocation& invocation);
// Two spellings lead here and give different arguments. "list a.txt" hands over only "a.txt",
// while "-d fr -l a.txt" is found by its mode and hands over all four, -l among them, so the
// handler's option parsing has to accept the mode itself. Messages say "list" either way.
int RunList(const Invocation& invocation);
// -vv shares this row because the banner is also the first line of the protocol; the handler
// prints it and returns before it opens a session. Whole arguments are compared, so -vv is not
// mistaken for the -v that main answers itself.
int RunPipe(const Invocation& invocation);
// This row's name is itself a mode, so there is no command word for it. "lexiprobe x -D" still
// arrives here, with both arguments, since x is no command and the search goes on to -D. In "-l
// -D" the earlier mode wins and list runs.
int RunListDictionaries(const Invocation& invocation);
// This handler calls RunBuild with the arguments -o, the output path and the .dic path. A change
// to how build reads these changes install-dict too.
int RunInstallDict(const Invocation& invocation);
// The row needs no #ifdef: in a build without the language server the handler still exists and
// throws a UsageError, and "lsp --help" prints the usage as ever.
int RunLsp(const Invocation& invocation);

// The first row that matches wins, so a spelling given to two rows reaches only the earlier one.
// Some spellings are not free for new rows: -h and --help are taken as a request for help wherever
// they stand before "--", and a leading -v, --version or "help" is answered by main before it
// looks for modes.
const std::vector<Command>& CommandTable() {
  // Each row follows the field order of Command: name, aliases, summary, usage, handler, with {}
  // for no aliases. main prints the usage with fputs, not printf, so a percent sign as in
  // %APPDATA% stands as it is, and each text has to bring its own final newline.
  static const std::vector<Command> table = {
      {"build", {}, "word lists -> dictionary",
       "usage: lexiprobe build [-o OUT] [--encoding utf-8|cp1252|latin1|macroman] [--strict]\n"
       "                       [--show-skipped] [--aff FILE] [--stems-only]\n"
       "                       [--frequency FILE]... [--no-index] [LIST...]\n"
       "\n"
       "Builds a dictionary from word lists (files, or stdin when none or '-'),\n"
       "one word per line. Blank lines, surrounding spaces, CR LF endings and\n"
       "duplicates are fine. Each word is stored as the plug-in will look it up:\n"
       "in Windows-1252, normalised with the plug-in's own tables (U+2019 becomes ').\n"
       "\n"
       "A hunspell dictionary L.dic is read through the L.aff beside it: every form\n"
       "hunspell accepts as a word on its own is stored (forms with a space or a\n"
       "hyphen, which a checker is never asked, are left out and counted), and its\n"
       "forbidden words are kept out of the whole build.\n"
       "\n"
       "  -o, --output OUT   dictionary to write (replaced only when complete);\n"
       "                     without it the dictionary goes to stdout, if not a terminal\n"
       "  --encoding ENC     encoding of the lists (default utf-8); also -i ENC\n"
       "                     (a .dic is in the encoding its .aff names)\n"
       "  --aff FILE         the .aff for the lists, read as .dic files\n"
       "  --stems-only       store a .dic's stems alone, its affix flags not applied\n"
       "                     (needed for a .dic with flags and no .aff)\n"
       "  --strict           fail (exit 2, nothing written) if any word must be skipped\n"
       "  --show-skipped     name every skipped word on stderr\n"
       "  --frequency FILE   'WORD COUNT' lines: how common words are, for ranking\n"
       "                     suggestions (several add up)\n"
       "  --no-index         write no suggestion index\n"
       "\n"
       "With -o OUT.lpd the suggestion index OUT.lps is written beside it: the\n"
       "dictionary's words as the lists spell them, for the suggestions of check,\n"
       "suggest and -a (without it one is made from the words when first needed,\n"
       "and kept in the user's data folder, under indexes/, for later sessions).\n"
       "\n"
       "Words that cannot be stored (not in Windows-1252, shorter than 2 or longer\n"
       "than 40 bytes, control characters, more than 65535 in one slot: those made\n"
       "with the most affixes go first) are counted and reported. A summary line\n"
       "goes to stderr.\n"
       "exit: 0 built, 2 error\n",
       RunBuild},
      {"verify", {}, "check a dictionary against the file format",
       "usage: lexiprobe verify DICT\n"
       "\n"
       "Checks every rule of the dictionary file format that lookups rely on and\n"
       "prints one line per finding, naming the slot (first byte, length). A file\n"
       "whose header is not a dictionary's is said to be none, in one line.\n"
       "exit (verify, info and dump alike): 0 a dictionary, examined whole and sound;\n"
       "1 a damaged dictionary; 2 not a dictionary, unreadable, or a usage error\n",
       RunVerify},
      {"info", {}, "header fields and counts",
       "usage: lexiprobe info DICT\n"
       "\n"
       "Prints the header fields, the number of words, non-empty buckets, the\n"
       "largest bucket and the file size.\n"
       "exit (verify, info and dump alike): 0 a dictionary, examined whole and sound;\n"
       "1 a damaged dictionary; 2 not a dictionary, unreadable, or a usage error\n",
       RunInfo},
      {"dump", {}, "every word, in slot order, as UTF-8",
       "usage: lexiprobe dump DICT\n"
       "\n"
       "Prints every stored word, one per line in slot order, as UTF-8.\n"
       "exit (verify, info and dump alike): 0 a dictionary, examined whole and sound;\n"
       "1 a damaged dictionary; 2 not a dictionary, unreadable, or a usage error\n",
       RunDump},
      {"check", {}, "one verdict per word, with suggestions",
       "usage: lexiprobe check [-d DICT]... [-p LIST] [--encoding ENC] [--lang LANG]\n"
       "                       [--fold-case] [--dont-suggest] WORD...\n"
       "\n"
       "Checks each word through the plug-in and prints 'WORD: correct' or\n"
       "'WORD: misspelled', then ', suggestions: A, B' when there are any.\n"
       "Several -d: a word is correct when any accepts it. A word is judged as -l\n"
       "and -a judge it (letters and digits together, accents composed, elisions\n"
       "and German capitals by the language's rules); a number, URL, e-mail\n"
       "address or path is no word and not checked.\n"
       "  --lang LANG     fr, it, de or es: the language whose rules apply, and\n"
       "                  whose keyboard suggestions expect slips on (default:\n"
       "                  from the dictionary's name, such as fr_FR)\n"
       "  --no-cache      ask the plug-in for every word, also those already seen\n"
       "  --fold-case     take a word in any case (without it, only in the casings\n"
       "                  the dictionary's lists allow: Monday, MONDAY, not monday)\n"
       "  --dont-suggest  no suggestions\n"
       "exit: 0 all correct, 1 some misspelled, 2 error (also a dictionary that\n"
       "could not be read, told once at the end)\n",
       RunCheck},
      {"suggest", {}, "suggestions for each word, best first",
       "usage: lexiprobe suggest [-d DICT]... [-p LIST] [--encoding ENC] WORD...\n"
       "\n"
       "Prints 'WORD: A, B, C', the suggestions for each misspelled word, best\n"
       "first (nothing after the colon when there are none), or 'WORD: correct'.\n"
       "Every suggestion is a word the open dictionaries accept, in the case of\n"
       "the word given (Teh: The, TEH: THE).\n"
       "exit: 0 all correct, 1 some misspelled, 2 error\n",
       RunSuggest},
      {"list", {"-l"}, "misspelled words of text",
       "usage: lexiprobe -l [-d DICT]... [-p LIST] [--encoding ENC] [--lang LANG]\n"
       "                    [--mode tex] [FILE...]\n"
       "       lexiprobe list ...\n"
       "\n"
       "Prints the misspelled words of the text (files, or stdin), one per line, in\n"
       "order, as they stand, prefixed 'FILE:' when two or more files are given.\n"
       "Words are runs of letters and digits with inner apostrophes; numbers, URLs,\n"
       "e-mail addresses and paths are skipped. Text is UTF-8 unless --encoding\n"
       "says cp1252 or macroman; a line that is not UTF-8 is read as Windows-1252.\n"
       "A TeX command's name is no word; its arguments are text. --mode tex (or -t)\n"
       "also skips what TeX markup holds that is not prose: mathematics, verbatim\n"
       "text, comments and arguments that name things (\\cite{key}, \\label{x}).\n"
       "Takes every option -a takes, the editors' flags too; --lang, --no-cache and\n"
       "--fold-case as for check.\n"
       "exit: 0 (also with misspelled words), 2 error (also a dictionary that could\n"
       "not be read, told once at the end)\n",
       RunList},
      {"pipe", {"-a", "-vv"}, "ispell pipe protocol for editors (-vv: its version line)",
       "usage: lexiprobe -a [-d DICT]... [-p LIST] [--encoding ENC] [--byte-offsets] [--lang LANG]\n"
       "                    [--mode tex] [--dont-suggest]\n"
       "       lexiprobe pipe ...\n"
       "\n"
       "Speaks the ispell pipe protocol on stdin/stdout, as editors expect: a\n"
       "banner, then for each line '*' per correct word, '& WORD COUNT OFFSET:\n"
       "S1, S2, ...' per misspelled one with suggestions ('# WORD OFFSET' when\n"
       "there are none, or with --dont-suggest), and an empty line. Lines\n"
       "starting ^ are text; * & @ add\n"
       "words, # saves the personal list (-p), ! and % switch terse mode, + and -\n"
       "switch TeX mode (as --mode tex) on and off, ~ is accepted. Offsets count\n"
       "characters (bytes with --byte-offsets). A line\n"
       "that is not UTF-8 is read as Windows-1252 and answered in its own bytes.\n"
       "Nothing but answers is written until the input ends.\n"
       "-t is TeX mode from the start.\n"
       "Accepted and ignored for editors: -m -B -C -S -n -H -P -x, -T TYPE,\n"
       "-w CHARS, -W N, an empty argument; -i ENC / --encoding=ENC set the encoding\n"
       "when it is utf-8, cp1252 or macroman. --lang, --no-cache and --fold-case as\n"
       "for check.\n"
       "exit: 0, 2 error (also a dictionary that could not be read, told once at\n"
       "the end)\n",
       RunPipe},
      {"-D", {}, "the dictionaries and the plug-in found, and where",
       "usage: lexiprobe -D\n"
       "\n"
       "Lists the folders searched for -d NAME, in order (see lexiprobe --help),\n"
       "every NAME.lpd found in them (a compound language's part files aside), then\n"
       "the plug-in files tried, in order, and the one a checking command loads, then\n"
       "the hunspell dictionaries installed ($DICPATH, /usr/share/hunspell,\n"
       "/usr/share/myspell/dicts) that install-dict can build. Other arguments are\n"
       "ignored.\n"
       "exit: 0, 2 when the list cannot be written\n",
       RunListDictionaries},
      {"install-dict", {}, "build an installed hunspell dictionary for -d",
       "usage: lexiprobe install-dict [--to FOLDER] NAME\n"
       "       lexiprobe install-dict [--to FOLDER] PATH/NAME.dic\n"
       "\n"
       "Builds the hunspell dictionary NAME (as lexiprobe -D lists it: NAME.dic with\n"
       "its NAME.aff) into FOLDER/NAME.lpd, as lexiprobe build does. FOLDER is the\n"
       "user's dictionary folder unless --to names one: $XDG_DATA_HOME/lexiprobe,\n"
       "else ~/.local/share/lexiprobe (%APPDATA%\\lexiprobe on Windows).\n"
       "exit: 0 built, 2 error\n",
       RunInstallDict},
      {"lsp", {}, "language server for editors (LSP over stdin/stdout)",
       "usage: lexiprobe lsp [-d DICT]... [-p LIST] [--lang LANG] [--stdio]\n"
       "\n"
       "Speaks the Language Server Protocol on stdin/stdout: each misspelled word\n"
       "of the documents the editor opens is a diagnostic (source lexiprobe), and\n"
       "its quick fixes are the suggestions, 'Add WORD to the personal list' (-p)\n"
       "and 'Accept WORD in this session'. What is text depends on the document's\n"
       "language: plain text, Markdown, LaTeX and reStructuredText without their\n"
       "markup and code; in source files the comments and strings. -d and -p are\n"
       "the defaults; the editor's settings (initializationOptions) may set\n"
       "dictionaries per language, the personal list and the severity: see\n"
       "doc/language-server.md. --stdio is accepted and changes nothing.\n"
       "exit: 0 after shutdown and exit, 1 when the input ends or exit comes\n"
       "without shutdown, 2 usage error\n",
       RunLsp},
  };
  // Callers keep pointers into this vector: main's search returns the address of a row, and an
  // Invocation refers to it while the handler runs. The static table lives until the program ends
  // and cannot change, so these hold; returning a copy would leave them dangling.
  return table;
}

}  // namespace lexiprobe::cli
