#pragma once

#include <cstdint>
#include <memory>

#include "cli/command_table.h"
#include "cli/option_parser.h"
#include "dictfile/dictionary_file.h"

namespace lexiprobe::cli {

// What verify, info and dump exit with, the three alike.
constexpr int kExamineSound = 0;     // a dictionary, examined whole (verify: nothing found)
constexpr int kExamineDamaged = 1;   // a dictionary, but damaged: verify's findings, a bucket or index missing
constexpr int kExamineRefused = 2;   // not a dictionary, not readable, or a command line not understood

// The dictionary verify, info and dump examine: their one operand, opened.
// A file is taken for a dictionary when its header says it is one: the
// tag lexiprobe build writes, or the two fields the format fixes (header
// size 136, longest word 40). Anything else is not a dictionary, said in
// one line (InputError, exit kExamineRefused), so that a program or an
// image handed in by mistake is never read as one.
std::unique_ptr<dictfile::DictionaryFile> OpenExaminedDictionary(const Arguments& args);

// info and dump need the whole index: when the file ends before it, says
// so (naming the file, advising verify) and returns false.
bool HasWholeIndex(const Invocation& invocation, const dictfile::DictionaryFile& file);

// Calls visit(slot, entry) for every non-empty slot a lookup reads, in slot
// order, so that info and dump count what verify counts; returns the words
// that lie in slots no lookup reads.
template <class Visit>
std::uint64_t ForEachReadSlot(const dictfile::DictionaryFile& file, Visit visit) {
  std::uint64_t unread = 0;
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    const IndexEntry entry = file.Entry(slot);
    if (entry.wordCount == 0) continue;
    if (dictfile::SlotReachable(slot)) {
      visit(slot, entry);
    } else {
      unread += entry.wordCount;
    }
  }
  return unread;
}

}  // namespace lexiprobe::cli
