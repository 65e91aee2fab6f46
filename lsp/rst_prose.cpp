// reStructuredText: literal blocks (after "::"), the bodies of code, math
// and raw directives, comments, link targets, inline literals, roles,
// embedded URIs and field names are not prose.
#include <cctype>
#include <string_view>

#include "lsp/prose_filter.h"

namespace lexiprobe::lsp {

namespace {

constexpr ProseState kSeen = 1;
constexpr ProseState kBlock = 2;  // a literal block or skipped body; its parent's indent in bits 8-23

// Directives whose body is no prose.
constexpr std::string_view kClosedDirectives[] = {
    "code",  "code-block", "sourcecode", "math",    "raw",      "highlight",  "literalinclude", "include",
    "image", "csv-table",  "graphviz",   "doctest", "testcode", "testoutput", "toctree"};

// Roles whose content names something rather than saying it.
constexpr std::string_view kNamingRoles[] = {"ref",     "doc",     "func",     "class", "meth",    "mod",
                                             "attr",    "data",    "obj",      "code",  "math",    "envvar",
                                             "file",    "program", "option",   "term",  "py:func", "py:class",
                                             "py:meth", "c:func",  "cpp:func", "samp",  "kbd"};

template <std::size_t N>
bool Contains(const std::string_view (&names)[N], std::string_view name) {
  for (std::string_view known : names) {
    if (known == name) return true;
  }
  return false;
}

std::size_t IndentOf(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

ProseState BlockUnder(std::size_t indent) {
  return kSeen | kBlock | (static_cast<ProseState>(indent > 0xFFFF ? 0xFFFF : indent) << 8);
}

void BlankInline(std::string& line, std::size_t from) {
  for (std::size_t at = from; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '`' && at + 1 < line.size() && line[at + 1] == '`') {
      const std::size_t close = line.find("``", at + 2);
      const std::size_t end = close == std::string::npos ? line.size() : close + 2;
      Blank(line, at, end);
      at = end - 1;
    } else if (c == ':' && at + 1 < line.size() && std::isalpha(static_cast<unsigned char>(line[at + 1]))) {
      // :role:`content`
      std::size_t end = at + 1;
      while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == ':' ||
                                   line[end] == '-' || line[end] == '_')) {
        if (line[end] == ':' && end + 1 < line.size() && line[end + 1] == '`') break;
        ++end;
      }
      if (end + 1 < line.size() && line[end] == ':' && line[end + 1] == '`') {
        const std::string_view role(line.data() + at + 1, end - at - 1);
        const bool naming = Contains(kNamingRoles, role);
        Blank(line, at, end + 1);
        const std::size_t close = line.find('`', end + 2);
        if (naming && close != std::string::npos) Blank(line, end + 1, close + 1);
        at = end;
      }
    } else if (c == '<' && at > 0 && line[at - 1] == ' ') {
      // `text <https://...>`_ : the target is no prose.
      const std::size_t close = line.find(">`", at);
      if (close != std::string::npos) {
        Blank(line, at, close + 1);
        at = close;
      }
    }
  }
}

}  // namespace

ProseState RstProse(std::string& line, ProseState state) {
  const std::size_t indent = IndentOf(line);
  const bool blank = indent == line.size();
  if (state & kBlock) {
    const std::size_t parent = (state >> 8) & 0xFFFF;
    if (blank) return state;
    if (indent > parent) {
      Blank(line, 0, line.size());
      return state;
    }
  }
  if (blank) return kSeen;
  if (line.compare(indent, 3, ".. ") == 0 || (line.size() == indent + 2 && line.compare(indent, 2, "..") == 0)) {
    // A directive, a comment, a target or a footnote.
    const std::size_t name = indent + 3;
    const std::size_t colons = line.find("::", name);
    const bool directive = colons != std::string::npos && line.find(' ', name) >= colons;
    if (directive) {
      const std::string_view kind(line.data() + name, colons - name);
      if (Contains(kClosedDirectives, kind)) {
        Blank(line, 0, line.size());
        return BlockUnder(indent);
      }
      // An admonition and the like: its argument and body are prose.
      Blank(line, 0, colons + 2);
      BlankInline(line, colons + 2);
      return kSeen;
    }
    if (name < line.size() && line[name] == '[') {
      const std::size_t close = line.find(']', name);
      Blank(line, 0, close == std::string::npos ? line.size() : close + 1);
      BlankInline(line, 0);
      return kSeen;
    }
    // A comment or a target (.. _name: URL), body and all.
    Blank(line, 0, line.size());
    return BlockUnder(indent);
  }
  if (line[indent] == ':') {
    // A field list's name (":param x:").
    const std::size_t close = line.find(": ", indent + 1);
    if (close != std::string::npos || line.back() == ':') {
      Blank(line, indent, close == std::string::npos ? line.size() : close + 1);
    }
  }
  const bool literalNext = line.size() >= 2 && line.compare(line.size() - 2, 2, "::") == 0;
  BlankInline(line, 0);
  return literalNext ? BlockUnder(indent) : kSeen;
}

}  // namespace lexiprobe::lsp
