// check WORD...: one verdict per word, from the plug-in.
#include <cstdio>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "cli/messages.h"
#include "text/input_error.h"

namespace lexiprobe::cli {

namespace {

const char* ReasonNote(VerdictReason reason) {
  switch (reason) {
    case VerdictReason::kNoAnswer: return " (one letter: the plug-in gives no answer)";
    case VerdictReason::kNotCp1252: return " (not in Windows-1252)";
    case VerdictReason::kTooLong: return " (longer than 40 bytes)";
    default: return "";
  }
}

}  // namespace

int RunCheck(const Invocation& invocation) {
  const CheckingOptions options = ParseCheckingOptions(invocation.args, false);
  if (options.operands.empty()) throw UsageError("give one or more words");
  CheckingSession session(options.session);
  bool allCorrect = true;
  for (const std::string& text : options.operands) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    if (!DecodeText(text, options.encoding, codePoints, bad)) {
      throw InputError("argument '" + text + "': invalid UTF-8 at byte " + std::to_string(bad + 1));
    }
    VerdictReason reason;
    const auto bytes = ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size());
    const bool correct = session.checker().Check(bytes, &reason) == Verdict::kCorrect;
    allCorrect = allCorrect && correct;
    std::printf("%s: %s%s\n", text.c_str(), correct ? "correct" : "misspelled", ReasonNote(reason));
  }
  return allCorrect ? 0 : 1;
}

}  // namespace lexiprobe::cli
