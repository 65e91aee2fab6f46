// -l / list [FILE...]: the misspelled words of a text, one per line.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "checking/misspelled_list.h"
#include "checking/output_buffer.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "text/byte_source.h"
#include "text/input_error.h"
#include "text/input_file.h"
#include "text/text_reader.h"

namespace lexiprobe::cli {

int RunList(const Invocation& invocation) {
  // Editors start -l with the flags they give -a (flyspell: -l -B).
  const CheckingOptions options = ParseCheckingOptions(invocation.args, true);
  // Every file must open before any output, so an error is not half-way.
  std::vector<std::unique_ptr<std::ifstream>> files;
  for (const std::string& path : options.operands) {
    files.push_back(std::make_unique<std::ifstream>());
    if (path != "-") text::OpenInputFile(path, *files.back(), text::InputKind::kStream);
  }
  checking::CheckingSession session(options.session);
  for (const std::string& notice : session.Notices()) invocation.Warn(notice);
  checking::OutputBuffer out(stdout);
  text::StandardInput standardInput;
  auto list = [&](text::ByteSource& source, const std::string& prefix) {
    text::TextReader reader(source);
    checking::ListMisspelled(reader, options.encoding, prefix, session.checker(), out, options.tex);
  };
  if (options.operands.empty()) list(standardInput, "");
  for (std::size_t i = 0; i < options.operands.size(); ++i) {
    const std::string& path = options.operands[i];
    const std::string prefix = options.operands.size() > 1 ? path + ":" : "";
    // A dictionary replaced or rewritten since the last file is opened anew.
    session.ReopenChangedDictionaries();
    if (path == "-") {
      list(standardInput, prefix);
    } else {
      text::StreamSource file(*files[i], path);
      list(file, prefix);
    }
  }
  out.Flush();
  // A dictionary that failed is told once, at the end, so that nothing but
  // the list comes before it.
  const std::vector<std::string> problems = session.Report();
  for (const std::string& line : problems) invocation.Warn(line);
  return problems.empty() ? 0 : 2;
}

}  // namespace lexiprobe::cli
