// -l / list [FILE...]: the misspelled words of a text, one per line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "cli/checking_options.h"
#include "cli/command_table.h"
#include "text/input_error.h"
#include "text/line_reader.h"
#include "text/text_tokenizer.h"

namespace lexiprobe::cli {

namespace {

// Misspelled words of one text, one per line. False if a line did not decode.
bool ListText(const Invocation& invocation, std::istream& in, const std::string& name, const std::string& prefix,
              Encoding encoding, SpellChecker& checker) {
  LineReader lines(in);
  std::string line;
  bool tooLong = false;
  bool valid = true;
  std::vector<char32_t> codePoints;
  std::vector<TextWord> words;
  while (lines.Next(line, tooLong)) {
    std::size_t bad = 0;
    if (!DecodeText(line, encoding, codePoints, bad)) {
      invocation.Warn(name + ":" + std::to_string(lines.lineNumber()) + ": invalid UTF-8 at byte " +
                      std::to_string(bad + 1) + ", line skipped (--encoding cp1252 for Windows text)");
      valid = false;
      continue;
    }
    FindWords(line, encoding, codePoints, words);
    for (const TextWord& word : words) {
      const auto bytes = ToScriptBytes(word.codePoints.data(), word.codePoints.data() + word.codePoints.size());
      if (checker.Check(bytes) == Verdict::kMisspelled) {
        std::fwrite(prefix.data(), 1, prefix.size(), stdout);
        std::fwrite(word.text.data(), 1, word.text.size(), stdout);
        std::fputc('\n', stdout);
      }
    }
  }
  if (in.bad()) throw InputError(name + ": read error");
  return valid;
}

void OpenText(const std::string& path, std::ifstream& in) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) throw InputError(path + ": is a directory");
  in.open(path, std::ios::binary);
  if (!in) throw InputError(path + ": cannot open: " + std::strerror(errno));
}

}  // namespace

int RunList(const Invocation& invocation) {
  const CheckingOptions options = ParseCheckingOptions(invocation.args, false);
  // Every file must open before any output, so an error is not half-way.
  std::vector<std::unique_ptr<std::ifstream>> files;
  for (const std::string& path : options.operands) {
    files.push_back(std::make_unique<std::ifstream>());
    if (path != "-") OpenText(path, *files.back());
  }
  CheckingSession session(options.session);
  bool valid = true;
  if (options.operands.empty()) {
    valid = ListText(invocation, std::cin, "stdin", "", options.encoding, session.checker());
  }
  for (std::size_t i = 0; i < options.operands.size(); ++i) {
    const std::string& path = options.operands[i];
    const std::string prefix = options.operands.size() > 1 ? path + ":" : "";
    std::istream& in = path == "-" ? std::cin : *files[i];
    valid = ListText(invocation, in, path == "-" ? "stdin" : path, prefix, options.encoding, session.checker()) &&
            valid;
  }
  if (std::fflush(stdout) != 0) throw InputError("stdout: write failed");
  return valid ? 0 : 2;
}

}  // namespace lexiprobe::cli
