// dump DICT: every stored word, in slot order, as UTF-8.
#include <cstdio>
#include <string>

#include "cli/command_table.h"
#include "cli/examined_dictionary.h"
#include "dictfile/dictionary_file.h"
#include "dictfile/stored_bytes.h"
#include "text/input_error.h"

namespace lexiprobe::cli {

// Loads the bucket of each slot a lookup reads and prints its words one per line, joining the
// slot's first byte to the rest held in the bucket. A bucket that cannot be read is warned of and
// passed over: the dump goes on with the next slot, but the command then returns the damaged
// status.
int RunDump(const Invocation& invocation) {
  const auto file = OpenExaminedDictionary(invocation.args);
  if (!HasWholeIndex(invocation, *file)) return kExamineDamaged;
  int status = kExamineSound;
  std::string bucket;
  std::string line;
  // The words a lookup can find: as verify and info count them.
  const std::uint64_t unreachable = ForEachReadSlot(*file, [&](std::uint32_t slot, const IndexEntry& entry) {
    // The slot already gives the first byte, so the bucket stores one byte less per word: at
    // length 5 the width is 4, and word 2 starts at byte 8.
    const std::uint32_t width = SlotLength(slot) - 1;
    if (!file->Read(entry.bucketOffset, BucketSize(entry.wordCount, SlotLength(slot)), bucket)) {
      invocation.Warn(file->path() + ": " + dictfile::DescribeSlot(slot) + ": bucket lies outside the file");
      status = kExamineDamaged;
      return;
    }
    const std::string first(1, static_cast<char>(SlotFirstByte(slot)));
    for (std::uint32_t i = 0; i < entry.wordCount; ++i) {
      line = dictfile::StoredWordToUtf8(first + bucket.substr(std::size_t{i} * width, width));
      line.push_back('\n');
      std::fwrite(line.data(), 1, line.size(), stdout);
    }
  });
  if (std::fflush(stdout) != 0) throw text::InputError("stdout: write failed");
  if (unreachable != 0) {
    invocation.Warn(file->path() + ": note: " + std::to_string(unreachable) +
                    " words in slots no lookup reads (length 1 or 41, or a first byte normalisation never yields) "
                    "left out: they are never found");
  }
  return status;
}

}  // namespace lexiprobe::cli
