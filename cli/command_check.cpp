// check WORD...: one verdict per word, from the plug-in, with suggestions
// for the misspelled ones.
#include <cstdio>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "cli/messages.h"
#include "text/text_encoding.h"
#include "text/text_tokenizer.h"

namespace lexiprobe::cli {

namespace {

const char* ReasonNote(checking::VerdictReason reason) {
  switch (reason) {
    case checking::VerdictReason::kNoAnswer: return " (one letter: the plug-in gives no answer)";
    case checking::VerdictReason::kNotCp1252: return " (not in Windows-1252)";
    case checking::VerdictReason::kTooLong: return " (longer than 40 bytes)";
    case checking::VerdictReason::kElision: return " (an elision: the rest is found)";
    case checking::VerdictReason::kSharpS: return " (SS for \xC3\x9F)";
    case checking::VerdictReason::kUnreadable: return " (the dictionary could not be read)";
    default: return "";
  }
}

class WordCount : public text::WordSink {
 public:
  void Word(const text::TextWord&) override { ++words; }
  std::size_t words = 0;
};

// "A, B, C" in the encoding of the word given.
std::string JoinSuggestions(const std::vector<std::u32string>& words, text::Encoding encoding) {
  std::string text;
  for (const std::u32string& word : words) {
    if (!text.empty()) text += ", ";
    text += text::EncodeText(word.data(), word.data() + word.size(), encoding);
  }
  return text;
}

}  // namespace

int RunCheck(const Invocation& invocation) {
  const CheckingOptions options = ParseCheckingOptions(invocation.args, false);
  if (options.operands.empty()) throw UsageError("give one or more words");
  checking::CheckingSession session(options.session);
  for (const std::string& notice : session.Notices()) invocation.Warn(notice);
  bool allCorrect = true;
  for (const std::string& text : options.operands) {
    const text::Encoding encoding = text::EncodingOfLine(text, options.encoding);
    // What -l and -a would not check (a number, a URL, an e-mail address, a
    // path) is no word here either; anything else is looked up whole.
    WordCount count;
    text::FindWords(text, encoding, count);
    if (count.words == 0) {
      std::printf("%s: correct (not a word: not checked)\n", text.c_str());
      continue;
    }
    checking::VerdictReason reason;
    const bool correct = session.checker().CheckText(text, encoding, &reason) == checking::Verdict::kCorrect;
    allCorrect = allCorrect && correct;
    std::string offered;
    if (!correct) offered = JoinSuggestions(session.SuggestText(text, encoding), encoding);
    std::printf("%s: %s%s%s%s\n", text.c_str(), correct ? "correct" : "misspelled", ReasonNote(reason),
                offered.empty() ? "" : ", suggestions: ", offered.c_str());
  }
  for (const std::string& line : session.Notes()) invocation.Warn(line);
  const std::vector<std::string> problems = session.Report();
  for (const std::string& line : problems) invocation.Warn(line);
  if (!problems.empty()) return 2;
  return allCorrect ? 0 : 1;
}

}  // namespace lexiprobe::cli
