// check, list (-l), pipe (-a) and -D: the subcommands that ask the plug-in.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "cli/checking_session.h"
#include "cli/commands.h"
#include "cli/dictionary_search.h"
#include "cli/module_search.h"
#include "cli/input_error.h"
#include "cli/ispell_pipe.h"
#include "cli/line_reader.h"
#include "cli/text_tokenizer.h"
#include "cli/usage_text.h"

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

// Misspelled words of one text, one per line. False if a line did not decode.
bool ListText(std::istream& in, const std::string& name, const std::string& prefix, Encoding encoding,
              SpellChecker& checker) {
  LineReader lines(in);
  std::string line;
  bool tooLong = false;
  bool valid = true;
  std::vector<char32_t> codePoints;
  std::vector<TextWord> words;
  while (lines.Next(line, tooLong)) {
    std::size_t bad = 0;
    if (!DecodeText(line, encoding, codePoints, bad)) {
      std::fflush(stdout);
      std::fprintf(stderr, "lexiprobe: %s:%zu: invalid UTF-8 at byte %zu, line skipped (--encoding cp1252 for "
                   "Windows text)\n", name.c_str(), lines.lineNumber(), bad + 1);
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

int RunCheck(const Arguments& args) {
  if (WantsHelp(args)) {
    std::fputs(kCheckUsage, stdout);
    return 0;
  }
  const auto options = CheckingSession::Parse(args, false);
  if (options.operands.empty()) return ReportUsageError("lexiprobe check", "give one or more words");
  CheckingSession session(options);
  bool allCorrect = true;
  for (const std::string& text : options.operands) {
    std::vector<char32_t> codePoints;
    std::size_t bad = 0;
    if (!DecodeText(text, options.encoding, codePoints, bad)) {
      return ReportError("argument '" + text + "': invalid UTF-8 at byte " + std::to_string(bad + 1));
    }
    VerdictReason reason;
    const auto bytes = ToScriptBytes(codePoints.data(), codePoints.data() + codePoints.size());
    const bool correct = session.checker().Check(bytes, &reason) == Verdict::kCorrect;
    allCorrect = allCorrect && correct;
    std::printf("%s: %s%s\n", text.c_str(), correct ? "correct" : "misspelled", ReasonNote(reason));
  }
  return allCorrect ? 0 : 1;
}

int RunList(const Arguments& args) {
  if (WantsHelp(args)) {
    std::fputs(kListUsage, stdout);
    return 0;
  }
  const auto options = CheckingSession::Parse(args, false);
  // Every file must open before any output, so an error is not half-way.
  std::vector<std::unique_ptr<std::ifstream>> files;
  for (const std::string& path : options.operands) {
    files.push_back(std::make_unique<std::ifstream>());
    if (path != "-") OpenText(path, *files.back());
  }
  CheckingSession session(options);
  bool valid = true;
  if (options.operands.empty()) {
    valid = ListText(std::cin, "stdin", "", options.encoding, session.checker());
  }
  for (std::size_t i = 0; i < options.operands.size(); ++i) {
    const std::string& path = options.operands[i];
    const std::string prefix = options.operands.size() > 1 ? path + ":" : "";
    std::istream& in = path == "-" ? std::cin : *files[i];
    valid = ListText(in, path == "-" ? "stdin" : path, prefix, options.encoding, session.checker()) && valid;
  }
  if (std::fflush(stdout) != 0) return ReportError("stdout: write failed");
  return valid ? 0 : 2;
}

int RunPipe(const Arguments& args) {
  if (WantsHelp(args)) {
    std::fputs(kPipeUsage, stdout);
    return 0;
  }
  const auto options = CheckingSession::Parse(args, true);
  if (options.versionOnly) {
    std::printf("%s\n", IspellPipe::Banner().c_str());
    return 0;
  }
  CheckingSession session(options);
  IspellPipe pipe(session.checker(), {options.encoding, options.byteOffsets},
                  [&](const std::vector<std::string>& added) { session.SavePersonalList(added); });
  std::cout << IspellPipe::Banner() << std::endl;
  LineReader lines(std::cin);
  std::string line;
  bool tooLong = false;
  bool valid = true;
  while (lines.Next(line, tooLong)) {
    if (!pipe.HandleLine(line, std::cout)) {
      std::fprintf(stderr, "lexiprobe: stdin:%zu: invalid UTF-8, line not checked\n", lines.lineNumber());
      valid = false;
    }
  }
  return valid ? 0 : 2;
}

// The dictionary folders and the dictionaries in them, then the module
// files tried and the one a checking command would load, each in the order
// they are searched.
int RunListDictionaries(const Arguments&) {
  const SearchEnvironment environment = SearchEnvironment::OfThisProcess();
  const auto folders = DictionaryFolders(environment);
  std::printf("SEARCH PATH:\n");
  for (const std::string& folder : folders) std::printf("%s\n", folder.c_str());
  std::printf("AVAILABLE DICTIONARIES (path is not mandatory for -d option):\n");
  for (const FoundDictionary& found : FindDictionaries(folders)) {
    std::printf("%s\t%s\n", found.name.c_str(), found.path.c_str());
  }
  const auto modules = ModuleCandidates(environment);
  std::printf("MODULE SEARCH PATH:\n");
  for (const std::string& module : modules) std::printf("%s\n", module.c_str());
  const std::string module = FirstModule(modules);
  std::printf("MODULE:\n%s\n", module.empty() ? "(none found)" : module.c_str());
  return 0;
}

}  // namespace lexiprobe::cli
