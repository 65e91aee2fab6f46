#pragma once

#include <memory>

#include "cli/option_parser.h"
#include "dictfile/dictionary_file.h"

namespace lexiprobe::cli {

// The dictionary verify, info and dump examine: their one operand, opened.
// With `needIndex` (info, dump) a file too short for the header and index
// is an InputError naming it; verify reports that as a finding instead.
std::unique_ptr<DictionaryFile> OpenExaminedDictionary(const Arguments& args, bool needIndex);

}  // namespace lexiprobe::cli
