#include "cli/examined_dictionary.h"

#include "text/input_error.h"

namespace lexiprobe::cli {

std::unique_ptr<DictionaryFile> OpenExaminedDictionary(const Arguments& args, bool needIndex) {
  auto file = std::make_unique<DictionaryFile>(SingleOperand(args, "give one dictionary file"));
  if (needIndex && !file->hasIndex()) {
    throw InputError(file->path() + ": " + std::to_string(file->size()) +
                     " bytes, too short for a dictionary's header and index");
  }
  return file;
}

}  // namespace lexiprobe::cli
