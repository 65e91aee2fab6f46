// info DICT: the header fields and what the index counts.
#include <cstdio>
#include <string>

#include "cli/command_table.h"
#include "cli/examined_dictionary.h"
#include "dictfile/dictionary_file.h"
#include "dictfile/dictionary_verifier.h"

namespace lexiprobe::cli {

// Prints the header fields, then figures gathered from the index entries without reading a bucket
// here. One pass over the slots a lookup reads sums the words, counts the buckets and finds the
// largest, all before the first line is printed. Once the index is found whole, only the header
// size and the word length limit decide the status returned.
int RunInfo(const Invocation& invocation) {
  const auto file = OpenExaminedDictionary(invocation.args);
  if (!HasWholeIndex(invocation, *file)) return kExamineDamaged;
  std::uint64_t words = 0;
  std::uint32_t buckets = 0;
  std::uint32_t largest = 0;
  std::uint32_t largestSlot = 0;
  // Only what a lookup reads counts, as verify and dump count it.
  const std::uint64_t unreachable = ForEachReadSlot(*file, [&](std::uint32_t slot, const IndexEntry& entry) {
    words += entry.wordCount;
    ++buckets;
    const std::uint32_t bytes = BucketSize(entry.wordCount, SlotLength(slot));
    // The first bucket is taken whatever its size, so that largestSlot names a slot really
    // visited. On a tie the earlier slot stays: sizes 40, 90, 90 leave the second.
    if (bytes > largest || buckets == 1) {
      largest = bytes;
      largestSlot = slot;
    }
  });
  std::string tag;
  // The tag ends at its first zero byte, and a byte outside 0x20 to 0x7E prints as '?', so that no
  // control character reaches the terminal.
  for (char c : file->headerTag()) {
    if (c == 0) break;
    tag.push_back(c >= 0x20 && c < 0x7F ? c : '?');
  }
  std::printf("file:              %s\n", file->path().c_str());
  std::printf("file size:         %llu bytes\n", static_cast<unsigned long long>(file->size()));
  std::printf("tag:               %s\n", tag.empty() ? "(none)" : tag.c_str());
  // A header value the plug-in refuses, with what it must be.
  auto mustBe = [](unsigned value, unsigned required) {
    return value == required ? std::string() : " (incompatible: must be " + std::to_string(required) + ")";
  };
  std::printf("headerSize:        %u%s\n", file->headerSize(), mustBe(file->headerSize(), kRequiredHeaderSize).c_str());
  std::printf("maxWordLength:     %u%s\n", file->maxWordLength(),
              mustBe(file->maxWordLength(), kRequiredMaxWordLength).c_str());
  std::printf("maxBucketSize:     %u\n", file->maxBucketSize());
  // A size over the limit gets no buffer line. With no buckets largest is still 0, so any other
  // size is noted as more than needed.
  if (file->maxBucketSize() <= kMaxHeaderBucketSize) {
    std::printf("read buffer:       %s reserved by every open%s\n",
                dictfile::DescribeBytes(dictfile::ReadBufferReserved(file->maxBucketSize())).c_str(),
                file->maxBucketSize() > largest ? " (more than the largest bucket needs)" : "");
  }
  std::printf("words:             %llu\n", static_cast<unsigned long long>(words));
  if (unreachable != 0) {
    std::printf(
        "unread words:      %llu in slots no lookup reads (length 1 or 41, or a first byte "
        "normalisation never yields): never found\n",
        static_cast<unsigned long long>(unreachable));
  }
  std::printf("non-empty buckets: %u\n", buckets);
  if (buckets > 0) {
    std::printf("largest bucket:    %u bytes, %s\n", largest, dictfile::DescribeSlot(largestSlot).c_str());
  } else {
    std::printf("largest bucket:    none\n");
  }
  // A header the plug-in refuses is damage, however well the rest reads.
  const bool compatible = file->headerSize() == kRequiredHeaderSize && file->maxWordLength() == kRequiredMaxWordLength;
  return compatible ? kExamineSound : kExamineDamaged;
}

}  // namespace lexiprobe::cli
