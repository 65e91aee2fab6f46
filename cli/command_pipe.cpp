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
  IspellPipe::Suggestions suggestions;
  if (options.session.suggest) {
    suggestions.suggest = [&](const std::vector<char32_t>& word) { return session.Suggest(word); };
    suggestions.learn = [&](const std::string& word) { session.Learn(word); };
  }
  IspellPipe pipe(session.checker(), {options.encoding, options.byteOffsets},
                  [&](const std::vector<std::string>& added) { session.SavePersonalList(added); },
                  std::move(suggestions));
  std::cout << IspellPipe::Banner() << std::endl;
  LineReader lines(std::cin);
  std::string line;
  bool tooLong = false;
  bool valid = true;
  while (lines.Next(line, tooLong)) {
    // A dictionary replaced or rewritten since the last line is opened anew.
    session.ReopenChangedDictionaries();
    if (!pipe.HandleLine(line, std::cout)) {
      invocation.Warn("stdin:" + std::to_string(lines.lineNumber()) + ": invalid UTF-8, line not checked");
      valid = false;
    }
  }
  // Said at the end, not in the middle of what the editor reads.
  const std::vector<std::string> problems = session.Problems();
  for (const std::string& problem : problems) invocation.Warn(problem);
  return valid && problems.empty() ? 0 : 2;
}

}  // namespace lexiprobe::cli
