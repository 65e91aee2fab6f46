#pragma once

#include <stdexcept>
#include <string>

namespace lexiprobe::cli {

// Every message of the program is one line on standard error in one form:
// "lexiprobe COMMAND: what", or "lexiprobe: what" while no command is chosen
// (`command` empty). Standard output is flushed first, so that what a
// command printed before the message comes before it.
void PrintMessage(const std::string& command, const std::string& text);

// A command line the program cannot follow: shown as a message with
// "(try --help)", exit 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace lexiprobe::cli
