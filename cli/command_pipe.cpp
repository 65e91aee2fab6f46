// -a / pipe: the ispell pipe protocol for editors; -vv: its version line.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "checking/ispell_pipe.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "text/line_reader.h"

namespace lexiprobe::cli {

int RunPipe(const Invocation& invocation) {
  const CheckingOptions options = ParseCheckingOptions(invocation.args, true);
  if (options.version) {
    std::printf("%s\n", IspellPipe::Banner().c_str());
    return 0;
  }
  CheckingSession session(options.session);
  IspellPipe pipe(session.checker(), {options.encoding, options.byteOffsets},
                  [&](const std::vector<std::string>& added) { session.SavePersonalList(added); });
  std::cout << IspellPipe::Banner() << std::endl;
  LineReader lines(std::cin);
  std::string line;
  bool tooLong = false;
  bool valid = true;
  while (lines.Next(line, tooLong)) {
    if (!pipe.HandleLine(line, std::cout)) {
      invocation.Warn("stdin:" + std::to_string(lines.lineNumber()) + ": invalid UTF-8, line not checked");
      valid = false;
    }
  }
  return valid ? 0 : 2;
}

}  // namespace lexiprobe::cli
