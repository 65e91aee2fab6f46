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

int RunSuggest(const Invocation& invocation) {
  CheckingOptions options = ParseCheckingOptions(invocation.args, false);
  if (options.operands.empty()) throw UsageError("give one or more words");
  options.session.suggest = true;
  CheckingSession session(options.session);
  bool allCorrect = true;
  for (const std::string& text : options.operands) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    if (!DecodeText(text, options.encoding, codePoints, bad)) {
      throw InputError("argument '" + text + "': invalid UTF-8 at byte " + std::to_string(bad + 1));
    }
    const auto bytes = ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size());
    if (session.checker().Check(bytes) == Verdict::kCorrect) {
      std::printf("%s: correct\n", text.c_str());
      continue;
    }
    allCorrect = false;
    std::string line = text + ":";
    const char* separator = " ";
    for (const std::u32string& word : session.Suggest(codePoints)) {
      line += separator + EncodeText(word.data(), word.data() + word.size(), options.encoding);
      separator = ", ";
    }
    std::printf("%s\n", line.c_str());
  }
  return allCorrect ? 0 : 1;
}

}  // namespace lexiprobe::cli
