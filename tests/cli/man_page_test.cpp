// lexiprobe(1) is made from the --help texts, read by their layout.
#include "cli/man_page.h"

#include <gtest/gtest.h>

namespace lexiprobe::cli {
namespace {

// The whole page is compared as one string, so a change in the rendered text, down to a line
// break, must be made here too.
TEST(ManPage, RendersEveryPartOfTheHelpTexts) {
  ManPageSource source;
  source.version = "1.2.3";
  // The first paragraph serves twice: for NAME its lines are joined, its first letter lowered and
  // its full stop dropped, while DESCRIPTION keeps it as written. The last line begins with a dot,
  // which roff would take for a request, so the page needs \& before it.
  source.programHelp =
      "usage: lexiprobe COMMAND [ARGS]\n"
      "\n"
      "Builds dictionaries and\n"
      "checks text.\n"
      "\n"
      "commands:\n"
      "  build [-o OUT]     word lists -> dictionary\n"
      "  -D                 list the dictionaries\n"
      "\n"
      "Dictionaries: NAME.lpd in C:\\dicts or\n"
      ".lpd files.\n";
  // Indentation decides the structure: an entry at two spaces becomes a .TP tag, a deeper line
  // continues its text, and a line back at the margin ends it without a blank line. --strict has
  // no description, so its tag stands alone.
  source.commands = {
      {"build",
       "usage: lexiprobe build [-o OUT]\n"
       "                       [LIST...]\n"
       "\n"
       "Builds a dictionary.\n"
       "\n"
       "  -o, --output OUT   where to write;\n"
       "                     'stdout' without it\n"
       "  --strict\n"
       "Skipped words are counted.\n"
       "exit: 0 built, 2 error\n"},
      {"list, -l",
       "usage: lexiprobe -l [FILE...]\n"
       "       lexiprobe list ...\n"
       "\n"
       "Prints misspelled words.\n"},
  };
  // The backslash in C:\dicts becomes \e, which together with the d after it reads \edicts. Usage
  // lines give their program name to .SY, and the wrapped [LIST...] joins the line before it.
  EXPECT_EQ(RenderManPage(source),
            ".\\\" Made by lexiprobe_man_page from the --help texts; not to be edited.\n"
            ".TH LEXIPROBE 1 \"\" \"lexiprobe 1.2.3\" \"User Commands\"\n"
            ".nr HY 0\n"
            ".nh\n"
            ".ds AD l\n"
            ".ad l\n"
            ".SH NAME\n"
            "lexiprobe \\- builds dictionaries and checks text\n"
            ".SH SYNOPSIS\n"
            ".SY lexiprobe\n"
            "COMMAND [ARGS]\n"
            ".YS\n"
            ".SY lexiprobe\n"
            "build [\\-o OUT] [LIST...]\n"
            ".YS\n"
            ".SY lexiprobe\n"
            "\\-l [FILE...]\n"
            ".YS\n"
            ".SY lexiprobe\n"
            "list ...\n"
            ".YS\n"
            ".SH DESCRIPTION\n"
            ".PP\n"
            "Builds dictionaries and\n"
            "checks text.\n"
            ".PP\n"
            "commands:\n"
            ".TP\n"
            "\\fBbuild [\\-o OUT]\\fR\n"
            "word lists \\-> dictionary\n"
            ".TP\n"
            "\\fB\\-D\\fR\n"
            "list the dictionaries\n"
            ".PP\n"
            "Dictionaries: NAME.lpd in C:\\edicts or\n"
            "\\&.lpd files.\n"
            ".SH COMMANDS\n"
            ".SS \"build\"\n"
            ".PP\n"
            "Builds a dictionary.\n"
            ".TP\n"
            "\\fB\\-o, \\-\\-output OUT\\fR\n"
            "where to write;\n"
            "\\&'stdout' without it\n"
            ".TP\n"
            "\\fB\\-\\-strict\\fR\n"
            ".PP\n"
            "Skipped words are counted.\n"
            ".PP\n"
            "exit: 0 built, 2 error\n"
            ".SS \"list, \\-l\"\n"
            ".PP\n"
            "Prints misspelled words.\n"
            ".SH SEE ALSO\n"
            "\\fBhunspell\\fR(1), \\fBispell\\fR(1)\n");
}

}  // namespace
}  // namespace lexiprobe::cli
