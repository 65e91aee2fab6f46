#pragma once

#include <string>
#include <vector>

namespace lexiprobe::cli {

// The texts `lexiprobe --help` and `lexiprobe COMMAND --help` print, which
// the man page is made from, so that the two never say different things.
struct ManPageSource {
  struct Command {
    std::string spellings;  // "list, -l"
    std::string usage;      // its --help text
  };
  std::string version;
  std::string programHelp;  // usage line, a one-paragraph summary, the rest
  std::vector<Command> commands;
};

// lexiprobe(1) in roff (man macros). The help texts are read by their
// layout: "usage:" lines (and the lines indented under them) make the
// synopsis; a line indented two spaces is an entry, its name parted from its
// description by two or more spaces, and a line indented deeper carries on
// the entry above; any other line is running text, a paragraph per block,
// with an "exit:" line a paragraph of its own.
std::string RenderManPage(const ManPageSource& source);

}  // namespace lexiprobe::cli
