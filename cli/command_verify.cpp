// verify, info and dump: the subcommands that read a dictionary file directly.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/dictionary_file.h"
#include "cli/dictionary_verifier.h"
#include "cli/input_error.h"
#include "cli/stored_bytes.h"
#include "cli/usage_text.h"

namespace lexiprobe::cli {

namespace {

// The one DICT argument of verify, info and dump.
bool SinglePath(const Arguments& args, const char* command, std::string& path) {
  std::string found;
  int count = 0;
  for (const std::string& arg : args) {
    if (arg.size() > 1 && arg[0] == '-' && count == 0 && arg != "--") {
      ReportUsageError(command, "unknown option '" + arg + "'");
      return false;
    }
    if (arg == "--") continue;
    found = arg;
    ++count;
  }
  if (count != 1) {
    ReportUsageError(command, "give one dictionary file");
    return false;
  }
  path = found;
  return true;
}

int ReportTooShort(const std::string& path, const DictionaryFile& file) {
  return ReportError(path + ": " + std::to_string(file.size()) +
                     " bytes, too short for a dictionary's header and index");
}

}  // namespace

int RunVerify(const Arguments& args) {
  if (WantsHelp(args)) {
    std::fputs(kVerifyUsage, stdout);
    return 0;
  }
  std::string path;
  if (!SinglePath(args, "lexiprobe verify", path)) return 2;
  DictionaryFile file(path);
  const VerifyReport report = VerifyDictionary(file);
  for (const Finding& finding : report.findings) std::printf("%s: %s\n", path.c_str(), finding.Text().c_str());
  if (report.unreachableWords != 0) {
    std::printf("%s: note: %u words stand in slots no lookup reads (length 1 or 41, or a first byte "
                "normalisation never yields) and are never found\n",
                path.c_str(), report.unreachableWords);
  }
  if (report.findings.empty()) {
    std::printf("%s: sound, %llu words\n", path.c_str(), static_cast<unsigned long long>(report.words));
    return 0;
  }
  std::printf("%s: %zu finding%s\n", path.c_str(), report.findings.size(), report.findings.size() == 1 ? "" : "s");
  return 1;
}

int RunInfo(const Arguments& args) {
  if (WantsHelp(args)) {
    std::fputs(kInfoUsage, stdout);
    return 0;
  }
  std::string path;
  if (!SinglePath(args, "lexiprobe info", path)) return 2;
  DictionaryFile file(path);
  if (!file.hasIndex()) return ReportTooShort(path, file);
  std::uint64_t words = 0;
  std::uint32_t buckets = 0;
  std::uint32_t largest = 0;
  std::uint32_t largestSlot = 0;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const IndexEntry entry = file.Entry(slot);
    if (entry.wordCount == 0) continue;
    words += entry.wordCount;
    ++buckets;
    const std::uint32_t bytes = BucketSize(entry.wordCount, SlotLength(slot));
    if (bytes > largest || buckets == 1) {
      largest = bytes;
      largestSlot = slot;
    }
  }
  std::string tag;
  for (char c : file.headerTag()) {
    if (c == 0) break;
    tag.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  std::printf("file:              %s\n", path.c_str());
  std::printf("file size:         %llu bytes\n", static_cast<unsigned long long>(file.size()));
  std::printf("tag:               %s\n", tag.empty() ? "(none)" : tag.c_str());
  std::printf("headerSize:        %u%s\n", file.headerSize(),
              file.headerSize() == kRequiredHeaderSize ? "" : " (incompatible: must be 136)");
  std::printf("maxWordLength:     %u%s\n", file.maxWordLength(),
              file.maxWordLength() == kRequiredMaxWordLength ? "" : " (incompatible: must be 40)");
  std::printf("maxBucketSize:     %u\n", file.maxBucketSize());
  std::printf("words:             %llu\n", static_cast<unsigned long long>(words));
  std::printf("non-empty buckets: %u\n", buckets);
  if (buckets > 0) {
    std::printf("largest bucket:    %u bytes, %s\n", largest, DescribeSlot(largestSlot).c_str());
  } else {
    std::printf("largest bucket:    none\n");
  }
  return 0;
}

int RunDump(const Arguments& args) {
  if (WantsHelp(args)) {
    std::fputs(kDumpUsage, stdout);
    return 0;
  }
  std::string path;
  if (!SinglePath(args, "lexiprobe dump", path)) return 2;
  DictionaryFile file(path);
  if (!file.hasIndex()) return ReportTooShort(path, file);
  int status = 0;
  std::string bucket;
  std::string line;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const IndexEntry entry = file.Entry(slot);
    if (entry.wordCount == 0) continue;
    const std::uint32_t width = SlotLength(slot) - 1;
    if (!file.Read(entry.bucketOffset, BucketSize(entry.wordCount, SlotLength(slot)), bucket)) {
      std::fflush(stdout);
      std::fprintf(stderr, "lexiprobe: %s: %s: bucket lies outside the file\n", path.c_str(),
                   DescribeSlot(slot).c_str());
      status = 1;
      continue;
    }
    const std::string first(1, static_cast<char>(SlotFirstByte(slot)));
    for (std::uint32_t i = 0; i < entry.wordCount; ++i) {
      line = StoredWordToUtf8(first + bucket.substr(std::size_t{i} * width, width));
      line.push_back('\n');
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  }
  if (std::fflush(stdout) != 0) return ReportError("stdout: write failed");
  return status;
}

}  // namespace lexiprobe::cli
