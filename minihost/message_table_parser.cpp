/*
 * Parses the text of a message table into an xtra name and a list of methods. ParseMessageTable
 * peels off one line at a time, skips blank and comment lines, and takes the rest as either a
 * method or the single name line. Anything else throws a HostError, so a caller gets a complete
 * table or none.
 */
#include "minihost/message_table_parser.h"

#include "minihost/host_error.h"

namespace lexiprobe::minihost {

namespace {

// Runs of spaces and tabs count as one separator, so no word is ever empty: "  int  x" gives "int"
// and "x".
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = line.find_first_of(" \t", start);
    words.emplace_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    at = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

[[noreturn]] void Malformed(std::size_t lineNumber, std::string_view line, const char* why) {
  throw HostError("message table line " + std::to_string(lineNumber) + " \"" + std::string(line) + "\": " + why);
}

}  // namespace

MessageTable ParseMessageTable(std::string_view text) {
  MessageTable table;
  bool named = false;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // Without a newline the last line takes all that is left, and emptying text ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    // Drops the carriage return of a CRLF line end, which would otherwise stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    // This marker and the method marker count only at the very start of a line; an indented one
    // falls through to the word check and is refused.
    if (line.substr(0, 2) == "--") continue;
    if (line.substr(0, 2) == "* ") {
      std::vector<std::string> words = Words(line.substr(2));
      if (words.empty()) Malformed(lineNumber, line, "method without a name");
      // A name plus type and name pairs makes an odd count: "* add int a int b" has 5 words, while
      // "* add int" has 2 and is refused. The loop below relies on this when it reads words[i +
      // 1].
      if (words.size() % 2 == 0) Malformed(lineNumber, line, "argument type without a name");
      MethodInfo method;
      method.name = words[0];
      for (std::size_t i = 1; i < words.size(); i += 2) {
        method.argumentTypes.push_back(words[i]);
        method.argumentNames.push_back(words[i + 1]);
      }
      // The selector is the method's position, counted from 0 before it is added. Blank and
      // comment lines use up no number, but reordering method lines renumbers them.
      method.selector = static_cast<std::int32_t>(table.methods.size());
      table.methods.push_back(std::move(method));
      continue;
    }
    const std::vector<std::string> words = Words(line);
    if (words.size() == 2 && words[0] == "xtra") {
      if (named) Malformed(lineNumber, line, "second xtra line");
      table.xtraName = words[1];
      named = true;
      continue;
    }
    Malformed(lineNumber, line, "neither an xtra, comment nor method line");
  }
  // Checked only at the end, because the xtra line may stand anywhere, even after the methods.
  if (!named) throw HostError("message table has no \"xtra NAME\" line");
  return table;
}

}  // namespace lexiprobe::minihost
