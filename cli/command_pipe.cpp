// -a / pipe: the ispell pipe protocol for editors; -vv: its version line.
#include <cstdio>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "checking/ispell_pipe.h"
#include "checking/output_buffer.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "text/byte_source.h"
#include "text/text_reader.h"

namespace lexiprobe::cli {

namespace {

// Standard input that first writes every answer gathered so far: the client
// has its answers before this waits for more.
class AnswersBeforeWaiting : public text::ByteSource {
 public:
  explicit AnswersBeforeWaiting(checking::OutputBuffer& out) : out_(out) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    out_.Flush();
    read_ = true;
    return in_.Read(buffer, capacity);
  }
  // Whether input was read since the last call.
  bool TakeRead() {
    const bool read = read_;
    read_ = false;
    return read;
  }

 private:
  checking::OutputBuffer& out_;
  text::StandardInput in_;
  bool read_ = false;
};

}  // namespace

int RunPipe(const Invocation& invocation) {
  const CheckingOptions options = ParseCheckingOptions(invocation.args, true);
  if (options.version) {
    std::printf("%s\n", checking::IspellPipe::Banner().c_str());
    return 0;
  }
  checking::CheckingSession session(options.session);
  checking::IspellPipe::Suggestions suggestions;
  if (options.session.suggest) {
    suggestions.suggest = [&](std::string_view word, text::Encoding encoding) {
      return session.SuggestText(word, encoding);
    };
    suggestions.learn = [&](const std::string& word) { session.Learn(word); };
  }
  checking::IspellPipe pipe(
      session.checker(), {options.encoding, options.byteOffsets, options.tex},
      [&](const std::vector<std::string>& added) { session.SavePersonalList(added); }, std::move(suggestions));
  checking::OutputBuffer out(stdout);
  out.Append(checking::IspellPipe::Banner());
  out.Append('\n');
  AnswersBeforeWaiting input(out);
  // A client ends each line with LF; a lone CR is the text's, as in hunspell.
  text::TextReader lines(input, text::TextReader::kMaxPiece, text::LineEnds::kLineFeed);
  text::LinePiece piece;
  while (lines.Next(piece)) {
    // A dictionary replaced or rewritten before a line came is opened anew.
    // The lines of one read were all sent before it returned, so one look
    // after each read serves them all (and spares a dozen file lookups a
    // line when a client sends many at once).
    if (piece.startsLine && input.TakeRead()) session.ReopenChangedDictionaries();
    pipe.HandlePiece(piece, out);
  }
  out.Flush();
  // Nothing but answers reaches the client during the session: a dictionary
  // that failed, or a personal list that could not be saved, is told once,
  // when the input has ended.
  for (const std::string& line : session.Notes()) invocation.Warn(line);
  const std::vector<std::string> problems = session.Report();
  for (const std::string& line : problems) invocation.Warn(line);
  // Told at the end too: the client reads nothing but answers before it.
  for (const std::string& notice : session.Notices()) invocation.Warn(notice);
  return problems.empty() ? 0 : 2;
}

}  // namespace lexiprobe::cli
