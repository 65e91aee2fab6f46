// suggest WORD...: the suggestions for each misspelled word, best first.
#include <cstdio>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "cli/messages.h"
#include "text/input_error.h"

namespace lexiprobe::cli {

// Prints one line on stdout for each word given: that it is correct, or its suggestions. Notices
// of the session come before the first word, its notes and dictionary problems after the last. One
// misspelled word makes the exit code 1, but a reported problem outranks that with 2.
int RunSuggest(const Invocation& invocation) {
  CheckingOptions options = ParseCheckingOptions(invocation.args, false);
  if (options.operands.empty()) throw UsageError("give one or more words");
  // This must be set before the session is built from these options.
  options.session.suggest = true;
  checking::CheckingSession session(options.session);
  for (const std::string& notice : session.Notices()) invocation.Warn(notice);
  bool allCorrect = true;
  for (const std::string& text : options.operands) {
    const text::Encoding encoding = text::EncodingOfLine(text, options.encoding);
    if (session.checker().CheckText(text, encoding) == checking::Verdict::kCorrect) {
      std::printf("%s: correct\n", text.c_str());
      continue;
    }
    allCorrect = false;
    std::string line = text + ":";
    // The first suggestion follows a space and later ones a comma, as in "Teh: The, Ten"; with
    // none the line stays "Teh:".
    const char* separator = " ";
    for (const std::u32string& word : session.SuggestText(text, encoding)) {
      line += separator + text::EncodeText(word.data(), word.data() + word.size(), encoding);
      separator = ", ";
    }
    std::printf("%s\n", line.c_str());
  }
  for (const std::string& line : session.Notes()) invocation.Warn(line);
  const std::vector<std::string> problems = session.Report();
  for (const std::string& line : problems) invocation.Warn(line);
  if (!problems.empty()) return 2;
  return allCorrect ? 0 : 1;
}

}  // namespace lexiprobe::cli
