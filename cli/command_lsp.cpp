// lsp: the language server, spoken to over stdin and stdout.
#include <cstdio>
#include <string>

#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "cli/messages.h"

#ifdef LEXIPROBE_HAVE_LSP
#include "lsp/message_reader.h"
#include "lsp/server.h"
#include "text/byte_source.h"
#endif

namespace lexiprobe::cli {

// Runs the language server as a loop: one message is read from stdin and handed to the server, and
// what the server sends goes to stdout through the callback given to it. The loop ends with the
// server's own exit code once the client has asked it to exit, or with 1 when the input ends
// first.
int RunLsp(const Invocation& invocation) {
  // Clients started for any server pass --stdio; stdio is all there is.
  Arguments args;
  for (const std::string& arg : invocation.args) {
    if (arg != "--stdio") args.push_back(arg);
  }
  const CheckingOptions options = ParseCheckingOptions(args, false);
  if (!options.operands.empty()) throw UsageError("unexpected argument '" + options.operands.front() + "'");
#ifdef LEXIPROBE_HAVE_LSP
  // Content-Length counts bytes, not characters, so a body holding only "é" in UTF-8 has length 2.
  // Without the flush a message could stay in the buffer while the client waits for it.
  lsp::Server server(options.session, [](const std::string& body) {
    const std::string header = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    std::fwrite(header.data(), 1, header.size(), stdout);
    std::fwrite(body.data(), 1, body.size(), stdout);
    std::fflush(stdout);
  });
  text::StandardInput input;
  lsp::MessageReader reader(input);
  std::string body;
  std::string problem;
  for (;;) {
    const lsp::MessageReader::Outcome outcome = reader.Next(body, problem);
    if (outcome == lsp::MessageReader::Outcome::kEnd) break;
    if (outcome == lsp::MessageReader::Outcome::kSkipped) {
      server.Skipped(problem);
      continue;
    }
    server.Handle(body);
    if (server.exited()) return server.exitCode();
  }
  // The client went away without exit.
  return 1;
#else
  throw UsageError("this build has no language server (it needs nlohmann-json3-dev)");
#endif
}

}  // namespace lexiprobe::cli
