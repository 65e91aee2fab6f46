// lexiprobe_man_page OUT: writes lexiprobe(1) to OUT, made from the texts
// `lexiprobe --help` and `lexiprobe COMMAND --help` print (a build step).
#include <cstdio>
#include <fstream>

#include "cli/command_table.h"
#include "cli/man_page.h"
#include "cli/program_help.h"
#include "lexiprobe_version.h"

int main(int argc, char** argv) {
  using namespace lexiprobe::cli;
  if (argc != 2) {
    std::fprintf(stderr, "usage: lexiprobe_man_page OUT\n");
    return 2;
  }
  ManPageSource source{LEXIPROBE_VERSION, ProgramHelp(), {}};
  for (const Command& command : CommandTable()) source.commands.push_back({Spellings(command), command.usage});
  std::ofstream out(argv[1], std::ios::binary);
  out << RenderManPage(source);
  out.close();
  if (!out) {
    std::fprintf(stderr, "lexiprobe_man_page: %s: write failed\n", argv[1]);
    return 2;
  }
  return 0;
}
