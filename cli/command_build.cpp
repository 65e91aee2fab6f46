// build [LIST...]: word lists into a dictionary, written whole or not at all.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cli/command_table.h"
#include "cli/messages.h"
#include "dictfile/dictionary_file.h"
#include "dictfile/dictionary_writer.h"
#include "dictfile/replacing_file.h"
#include "dictfile/word_list_formats.h"
#include "text/input_error.h"

namespace lexiprobe::cli {

namespace {

bool StdoutIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdout)) != 0;
#else
  return isatty(STDOUT_FILENO) != 0;
#endif
}

// A dictionary is bytes; lists are read as bytes too (CR LF is handled).
void BinaryStandardStreams() {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
}

struct BuildOptions {
  std::optional<std::string> output;
  Encoding encoding = Encoding::kUtf8;
  bool strict = false;
  bool showSkipped = false;
  std::vector<std::string> lists;
};

struct SkipTally {
  std::uint64_t count[kSkipReasonCount] = {};
  std::string example[kSkipReasonCount];
};

// Reads one list into the writer, counting what cannot go in.
void ReadList(std::istream& in, const std::string& name, const BuildOptions& options, DictionaryWriter& writer,
              SkipTally& tally) {
  const auto words = OpenWordList(in, name, options.encoding);
  ListWord word;
  while (words->Next(word)) {
    if (word.skip == SkipReason::kNone) {
      writer.Add(word.bytes);
      continue;
    }
    const int reason = static_cast<int>(word.skip);
    const std::string where = name + ":" + std::to_string(word.line) + ": " + word.text;
    if (tally.count[reason]++ == 0) tally.example[reason] = where;
    if (options.showSkipped) std::fprintf(stderr, "skipped %s (%s)\n", where.c_str(), SkipReasonText(word.skip));
  }
  if (in.bad()) throw InputError(name + ": read error");
}

std::string SkipSummary(const SkipTally& tally, std::uint64_t& total) {
  std::string text;
  total = 0;
  for (int reason = 1; reason < kSkipReasonCount; ++reason) {
    if (tally.count[reason] == 0) continue;
    total += tally.count[reason];
    if (!text.empty()) text += ", ";
    text += std::to_string(tally.count[reason]) + " " + SkipReasonText(static_cast<SkipReason>(reason));
  }
  return text;
}

}  // namespace

int RunBuild(const Invocation& invocation) {
  BuildOptions options;
  ParseOptions(invocation.args,
               {{"-o --output", Option::kValue, [&](const std::string& path) { options.output = path; }},
                {"-i --encoding", Option::kValue,
                 [&](const std::string& name) {
                   const auto encoding = ParseEncoding(name);
                   if (!encoding) throw UsageError("unknown encoding '" + name + "'");
                   options.encoding = *encoding;
                 }},
                {"--strict", Option::kNoValue, [&](const std::string&) { options.strict = true; }},
                {"--show-skipped", Option::kNoValue, [&](const std::string&) { options.showSkipped = true; }}},
               options.lists);
  BinaryStandardStreams();
  if (!options.output && StdoutIsTerminal()) throw UsageError("no output: give -o FILE (or redirect stdout)");
  if (options.lists.empty()) options.lists.push_back("-");

  DictionaryWriter writer;
  SkipTally tally;
  for (const std::string& list : options.lists) {
    if (list == "-") {
      ReadList(std::cin, "stdin", options, writer, tally);
      continue;
    }
    std::error_code error;
    if (std::filesystem::is_directory(list, error)) throw InputError(list + ": is a directory");
    std::ifstream in(list, std::ios::binary);
    if (!in) throw InputError(list + ": cannot open: " + std::strerror(errno));
    ReadList(in, list, options, writer, tally);
  }
  const DictionaryWriter::Summary& summary = writer.Finish();
  tally.count[static_cast<int>(SkipReason::kSlotFull)] = summary.slotFull;
  for (const auto& overflow : summary.overflows) {
    invocation.Warn(DescribeSlot(overflow.slot) + ": " + std::to_string(overflow.dropped) + " words over 65535 dropped");
  }
  std::uint64_t skipped = 0;
  const std::string skipText = SkipSummary(tally, skipped);
  for (int reason = 1; reason < kSkipReasonCount; ++reason) {
    if (!tally.example[reason].empty() && !options.showSkipped) {
      invocation.Warn("skipped " + std::to_string(tally.count[reason]) + " " +
                      SkipReasonText(static_cast<SkipReason>(reason)) + ", first " + tally.example[reason]);
    }
  }
  if (options.strict && skipped > 0) {
    throw InputError("--strict: " + std::to_string(skipped) + " words cannot be stored (" + skipText +
                     "); nothing written");
  }
  if (summary.fileSize > 0xFFFFFFFFu) {
    throw InputError("the dictionary would be " + std::to_string(summary.fileSize) +
                     " bytes, beyond the 32-bit offsets of the format");
  }

  const std::string name = options.output.value_or("stdout");
  if (options.output) {
    ReplacingFile file(*options.output);
    if (!writer.Write(file.stream())) throw InputError(file.temporaryPath() + ": write failed");
    file.Commit();
  } else if (!writer.Write(stdout)) {
    throw InputError("stdout: write failed");
  }
  std::fprintf(stderr, "%s: %llu words stored, %llu skipped%s%s%s, %llu duplicates merged, %llu bytes, "
               "largest bucket %u bytes\n",
               name.c_str(), static_cast<unsigned long long>(summary.wordsStored),
               static_cast<unsigned long long>(skipped), skipped ? " (" : "", skipText.c_str(), skipped ? ")" : "",
               static_cast<unsigned long long>(summary.duplicates),
               static_cast<unsigned long long>(summary.fileSize), summary.largestBucket);
  return 0;
}

}  // namespace lexiprobe::cli
