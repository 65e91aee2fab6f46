#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lexiprobe::cli {

using Arguments = std::vector<std::string>;

// One option of a command: how it is spelt and what giving it does.
struct Option {
  enum Takes { kNoValue, kValue, kValueMayBeAttached };
  // Spellings separated by spaces, such as "-o --output". A long spelling
  // that takes a value also takes it as "--output=VALUE"; a short one takes
  // it joined on ("-dVALUE") only with kValueMayBeAttached.
  const char* spellings;
  Takes takes;
  std::function<void(const std::string& value)> given;  // value "" for kNoValue
};

// Reads a command's arguments, the same way for every command: options may
// stand anywhere among the operands, are never run together (-mB is not -m
// -B), and "--" ends them; "-", "" and every argument not starting with '-'
// are operands, appended to `operands` in order. An option not in `options`,
// or one without its value, is a UsageError.
void ParseOptions(const Arguments& args, const std::vector<Option>& options, std::vector<std::string>& operands);

// The one operand of a command that takes no options; a UsageError saying
// `missing` unless there is exactly one.
std::string SingleOperand(const Arguments& args, const char* missing);

}  // namespace lexiprobe::cli
