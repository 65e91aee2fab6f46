/*
 * Guards the commands that examine a dictionary in two steps. OpenExaminedDictionary throws when
 * the header is not a dictionary's, so its caller gets either a file to work on or no return at
 * all. HasWholeIndex is for a file already accepted: it only warns and returns false, and leaves
 * the exit code to its caller.
 */
#include "cli/examined_dictionary.h"

#include "dictfile/dictionary_writer.h"
#include "text/input_error.h"

namespace lexiprobe::cli {

std::unique_ptr<dictfile::DictionaryFile> OpenExaminedDictionary(const Arguments& args) {
  auto file = std::make_unique<dictfile::DictionaryFile>(SingleOperand(args, "give one dictionary file"));
  // rfind from position 0 can match only at the very start, so the tag may have more text after it
  // but none before.
  const bool tagged = file->headerTag().rfind(dictfile::DictionaryWriter::kTag, 0) == 0;
  const bool fieldsSay =
      file->hasHeader() && file->headerSize() == kRequiredHeaderSize && file->maxWordLength() == kRequiredMaxWordLength;
  if (tagged || fieldsSay) return file;
  if (!file->hasHeader()) {
    throw text::InputError(file->path() + ": not a dictionary: " + std::to_string(file->size()) +
                           " bytes, shorter than the " + std::to_string(kHeaderSize) + "-byte header");
  }
  throw text::InputError(file->path() + ": not a dictionary: its header gives headerSize " +
                         std::to_string(file->headerSize()) + " and maxWordLength " +
                         std::to_string(file->maxWordLength()) + ", where a dictionary has " +
                         std::to_string(kRequiredHeaderSize) + " and " + std::to_string(kRequiredMaxWordLength));
}

bool HasWholeIndex(const Invocation& invocation, const dictfile::DictionaryFile& file) {
  if (file.hasIndex()) return true;
  invocation.Warn(file.path() + ": damaged: " + std::to_string(file.size()) +
                  " bytes, too short for a dictionary's header and index (lexiprobe verify says more)");
  return false;
}

}  // namespace lexiprobe::cli
