/*
 * Matches arguments against a table of options and runs an option's callback as soon as it is met.
 * Effects therefore follow the order of the command line, and earlier callbacks have already run
 * when a later argument throws. SingleOperand uses the same loop with an empty table, so there an
 * operand starting with '-' has to follow "--".
 */
#include "cli/option_parser.h"

#include <cstring>

#include "cli/messages.h"

namespace lexiprobe::cli {

namespace {

bool IsSpelling(const Option& option, const std::string& spelling) {
  const char* at = option.spellings;
  while (*at != '\0') {
    const std::size_t length = std::strcspn(at, " ");
    // The whole argument is compared with this one piece, so "--out" does not match "--output".
    if (spelling.compare(0, std::string::npos, at, length) == 0) return true;
    at += length;
    while (*at == ' ') ++at;
  }
  return false;
}

const Option* Find(const std::vector<Option>& options, const std::string& spelling) {
  for (const Option& option : options) {
    if (IsSpelling(option, spelling)) return &option;
  }
  return nullptr;
}

}  // namespace

void ParseOptions(const Arguments& args, const std::vector<Option>& options, std::vector<std::string>& operands) {
  bool operandsOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (operandsOnly || arg.empty() || arg[0] != '-' || arg == "-") {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      operandsOnly = true;
      continue;
    }
    if (const Option* option = Find(options, arg)) {
      if (option->takes == Option::kNoValue) {
        option->given("");
        continue;
      }
      // The next argument is the value whatever it looks like: "-o --" gives "--" and does not end
      // the options.
      if (i + 1 >= args.size()) throw UsageError(arg + " needs a value");
      option->given(args[++i]);
      continue;
    }
    const std::size_t equals = arg.find('=');
    // arg[1] exists, as "" and "-" were taken as operands above. The split is at the first '=', so
    // "--output=a=b" gives "a=b".
    if (arg[1] == '-' && equals != std::string::npos) {
      const Option* option = Find(options, arg.substr(0, equals));
      if (option != nullptr && option->takes != Option::kNoValue) {
        option->given(arg.substr(equals + 1));
        continue;
      }
    } else if (arg[1] != '-') {
      const Option* option = Find(options, arg.substr(0, 2));
      if (option != nullptr && option->takes == Option::kValueMayBeAttached) {
        option->given(arg.substr(2));
        continue;
      }
    }
    throw UsageError("unknown option '" + arg + "'");
  }
}

std::string SingleOperand(const Arguments& args, const char* missing) {
  std::vector<std::string> operands;
  ParseOptions(args, {}, operands);
  if (operands.size() != 1) throw UsageError(missing);
  return operands[0];
}

}  // namespace lexiprobe::cli
