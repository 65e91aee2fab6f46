#include "cli/usage_text.h"

namespace lexiprobe::cli {

const char* const kProgramUsage =
    "usage: lexiprobe COMMAND [OPTIONS] [ARGS]\n"
    "\n"
    "Builds and inspects lexiprobe dictionaries and checks text through the\n"
    "lexiprobe plug-in.\n"
    "\n"
    "commands:\n"
    "  build [-o OUT] [--encoding ENC] [--strict] [LIST...]  word lists -> dictionary\n"
    "  verify DICT                 check a dictionary against the file format\n"
    "  info DICT                   header fields and counts\n"
    "  dump DICT                   every word, in slot order, as UTF-8\n"
    "  check [-d DICT] WORD...     one verdict per word\n"
    "  list [-d DICT] [FILE...]    misspelled words of text (also: -l)\n"
    "  pipe [-d DICT]              ispell pipe protocol for editors (also: -a)\n"
    "\n"
    "  -D                          list the dictionaries found\n"
    "  -v, --version               version\n"
    "  COMMAND --help              help for one command\n"
    "\n"
    "Dictionaries: -d NAME opens NAME.lpd beside the program or in a folder of\n"
    "$LEXIPROBE_DICT_PATH; -d PATH (with a slash, or ending .lpd) opens a file.\n"
    "The default is en_US. The plug-in is lexiprobe.so beside the program, or\n"
    "$LEXIPROBE_MODULE.\n";

const char* const kBuildUsage =
    "usage: lexiprobe build [-o OUT] [--encoding utf-8|cp1252|macroman] [--strict]\n"
    "                       [--show-skipped] [LIST...]\n"
    "\n"
    "Builds a dictionary from word lists (files, or stdin when none or '-'),\n"
    "one word per line. Blank lines, surrounding spaces, CR LF endings and\n"
    "duplicates are fine; a hunspell .dic count line and /FLAGS are cut off.\n"
    "Each word is stored as the plug-in will look it up: in Windows-1252,\n"
    "normalised with the plug-in's own tables (U+2019 becomes ').\n"
    "\n"
    "  -o, --output OUT   dictionary to write (replaced only when complete);\n"
    "                     without it the dictionary goes to stdout, if not a terminal\n"
    "  --encoding ENC     encoding of the lists (default utf-8); also -i ENC\n"
    "  --strict           fail (exit 2, nothing written) if any word must be skipped\n"
    "  --show-skipped     name every skipped word on stderr\n"
    "\n"
    "Words that cannot be stored (not in Windows-1252, shorter than 2 or longer\n"
    "than 40 bytes, control characters, more than 65535 in one slot) are counted\n"
    "and reported. A summary line goes to stderr.\n"
    "exit: 0 built, 2 error\n";

const char* const kVerifyUsage =
    "usage: lexiprobe verify DICT\n"
    "\n"
    "Checks every rule of the dictionary file format that lookups rely on and\n"
    "prints one line per finding, naming the slot (first byte, length).\n"
    "exit: 0 sound, 1 findings, 2 cannot be read\n";

const char* const kInfoUsage =
    "usage: lexiprobe info DICT\n"
    "\n"
    "Prints the header fields, the number of words, non-empty buckets, the\n"
    "largest bucket and the file size.\n"
    "exit: 0, 2 when the file cannot be read or is too short\n";

const char* const kDumpUsage =
    "usage: lexiprobe dump DICT\n"
    "\n"
    "Prints every stored word, one per line in slot order, as UTF-8.\n"
    "exit: 0, 1 when a bucket lies outside the file, 2 when it cannot be read\n";

const char* const kCheckUsage =
    "usage: lexiprobe check [-d DICT]... [-p LIST] [--encoding ENC] WORD...\n"
    "\n"
    "Checks each word through the plug-in and prints 'WORD: correct' or\n"
    "'WORD: misspelled'. Several -d: a word is correct when any accepts it.\n"
    "exit: 0 all correct, 1 some misspelled, 2 error\n";

const char* const kListUsage =
    "usage: lexiprobe -l [-d DICT]... [-p LIST] [--encoding ENC] [FILE...]\n"
    "       lexiprobe list ...\n"
    "\n"
    "Prints the misspelled words of the text (files, or stdin), one per line, in\n"
    "order, prefixed 'FILE:' when two or more files are given. Words are runs of\n"
    "letters with inner apostrophes. Text is UTF-8 unless --encoding cp1252.\n"
    "exit: 0 (also with misspelled words), 2 error\n";

const char* const kPipeUsage =
    "usage: lexiprobe -a [-d DICT]... [-p LIST] [--encoding ENC] [--byte-offsets]\n"
    "       lexiprobe pipe ...\n"
    "\n"
    "Speaks the ispell pipe protocol on stdin/stdout, as editors expect: a\n"
    "banner, then for each line '*' per correct word, '# WORD OFFSET' per\n"
    "misspelled one, and an empty line. Lines starting ^ are text; * & @ add\n"
    "words, # saves the personal list (-p), ! and % switch terse mode, ~ + -\n"
    "are accepted. Offsets count characters (bytes with --byte-offsets).\n"
    "Accepted and ignored for editors: -m -B -C -S -t -n -H -P -x, -T TYPE,\n"
    "-w CHARS, -W N, an empty argument; -i ENC / --encoding=ENC set the encoding\n"
    "when it is utf-8, cp1252 or macroman.\n"
    "exit: 0, 2 error\n";

}  // namespace lexiprobe::cli
