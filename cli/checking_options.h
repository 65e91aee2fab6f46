#pragma once

#include <string>
#include <vector>

#include "checking/checking_session.h"
#include "cli/option_parser.h"
#include "text/text_encoding.h"

namespace lexiprobe::cli {

// The options check, list and pipe share (-d, -p, --encoding, ...).
struct CheckingOptions {
  checking::CheckingSession::Options session;  // en_US when no -d is given
  text::Encoding encoding = text::Encoding::kUtf8;
  bool byteOffsets = false;
  bool tex = false;      // --mode tex (or an editor's -t)
  bool version = false;  // -v, -vv, --version
  std::vector<std::string> operands;
};

// `forEditors` (pipe and list, which editors both start with their ispell
// flags): the flags editors pass to any ispell are taken and ignored, and so
// is an encoding this program does not know; for check both are UsageErrors.
// --lang names the language whose rules apply (a language without any, such
// as en, turns them off).
CheckingOptions ParseCheckingOptions(const Arguments& args, bool forEditors);

}  // namespace lexiprobe::cli
