// Markdown: what is prose, line by line. Fenced and indented code blocks,
// front matter (a "---" block at the very start), code spans, link targets,
// reference definitions, autolinks, HTML tags and entities are not.
#include <cctype>

#include "lsp/prose_filter.h"

namespace lexiprobe::lsp {

namespace {

constexpr ProseState kSeen = 1;
constexpr ProseState kFrontMatter = 2;
constexpr ProseState kFence = 4;       // fence character in bits 8-15, length in 16-23
constexpr ProseState kAfterBlank = 8;  // an indented line here starts a code block
constexpr ProseState kIndentedCode = 16;
constexpr ProseState kInList = 32;  // indented lines continue a list item

std::size_t Indent(const std::string& line) {
  std::size_t width = 0;
  for (char c : line) {
    if (c == ' ') {
      ++width;
    } else if (c == '\t') {
      // A tab goes on to the next multiple of four: after one space it adds 3, after none 4.
      width += 4 - width % 4;
    } else {
      break;
    }
  }
  return width;
}

std::size_t FirstNonSpace(const std::string& line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return at;
}

bool IsBlankLine(const std::string& line) { return FirstNonSpace(line) == line.size(); }

std::string_view Trimmed(const std::string& line) {
  std::string_view view(line);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  return view;
}

// A run of three or more backticks or tildes after at most three spaces:
// its character and length, or 0.
std::size_t FenceRun(const std::string& line, char& fence) {
  const std::size_t at = FirstNonSpace(line);
  if (at > 3 || at >= line.size() || (line[at] != '`' && line[at] != '~')) return 0;
  std::size_t end = at;
  while (end < line.size() && line[end] == line[at]) ++end;
  if (end - at < 3) return 0;
  fence = line[at];
  return end - at;
}

// A marker counts only at the line's end or before a blank, so `**bold**` and `---` start no item,
// while a lone `-` does.
bool StartsListItem(const std::string& line) {
  std::size_t at = FirstNonSpace(line);
  if (at >= line.size()) return false;
  if (line[at] == '-' || line[at] == '*' || line[at] == '+') {
    return at + 1 == line.size() || line[at + 1] == ' ' || line[at + 1] == '\t';
  }
  const std::size_t digits = at;
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at]))) ++at;
  if (at == digits || at >= line.size() || (line[at] != '.' && line[at] != ')')) return false;
  return at + 1 == line.size() || line[at + 1] == ' ';
}

// "[label]: target ...": the target is blanked.
void BlankReferenceDefinition(std::string& line) {
  const std::size_t open = FirstNonSpace(line);
  if (open > 3 || open >= line.size() || line[open] != '[') return;
  const std::size_t close = line.find("]:", open);
  if (close == std::string::npos) return;
  std::size_t at = close + 2;
  while (at < line.size() && line[at] == ' ') ++at;
  std::size_t end = at;
  while (end < line.size() && line[end] != ' ') ++end;
  // Label and target go together, and a title after them stays as prose: `[home]: /index "Start
  // page"` is blanked up to byte 14.
  Blank(line, open, end);
}

// One pass over a line of prose. Constructs have to close on the same line to be blanked, as
// nothing is carried over from here. Branches that consume text leave `at` on its last byte,
// because the loop adds one.
void BlankInline(std::string& line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (c == '\\') {
      // An escaped character opens nothing, so it is passed over without being looked at.
      ++at;
    } else if (c == '`') {
      std::size_t run = at;
      while (run < line.size() && line[run] == '`') ++run;
      const std::size_t length = run - at;
      // The closing run has the same length exactly.
      for (std::size_t search = run; search < line.size();) {
        const std::size_t close = line.find('`', search);
        if (close == std::string::npos) break;
        std::size_t end = close;
        while (end < line.size() && line[end] == '`') ++end;
        // A run of another length belongs to the code. In "``a`b``" the single backtick at 3 is
        // passed over and the pair at 5 closes, so bytes 0 to 7 are blanked.
        if (end - close == length) {
          Blank(line, at, end);
          run = end;
          break;
        }
        search = end;
      }
      // Without a closing run, `run` still points just past the opening one, whose backticks then
      // stay as text.
      at = run - 1;
    } else if (c == ']' && at + 1 < line.size() && (line[at + 1] == '(' || line[at + 1] == '[')) {
      // A link's target or a reference's label.
      const std::size_t close = line[at + 1] == '(' ? ClosingOf(line, at + 1, ')') : line.find(']', at + 1);
      if (close != std::string::npos) {
        // Only the part after `]` goes; the link's visible text has been passed already and stays
        // prose.
        Blank(line, at + 1, close + 1);
        at = close;
      }
    } else if (c == '<' && at + 1 < line.size() &&
               (std::isalpha(static_cast<unsigned char>(line[at + 1])) || line[at + 1] == '/' || line[at + 1] == '!')) {
      // An autolink or an HTML tag (comments aside: their words are prose).
      if (line.compare(at, 4, "<!--") == 0) {
        Blank(line, at, at + 4);
        continue;
      }
      const std::size_t close = line.find('>', at);
      if (close != std::string::npos) {
        Blank(line, at, close + 1);
        at = close;
      }
    } else if (c == '-' && line.compare(at, 3, "-->") == 0) {
      Blank(line, at, at + 3);
    } else if (c == '&') {
      // An entity: &amp; &#233;
      std::size_t end = at + 1;
      while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '#')) ++end;
      // The semicolon is required, so `AT&T` is left alone, and so is a bare `&;`.
      if (end < line.size() && line[end] == ';' && end > at + 1) {
        Blank(line, at, end + 1);
        at = end;
      }
    }
  }
}

}  // namespace

// Decides first what kind of line this is, then blanks all of it or only its inline parts. The
// order of the tests matters: inside front matter or a fence everything up to the closing line is
// content, so those states come before list, indentation and inline rules. The returned state
// describes the line just read, apart from the list flag, which outlasts blank lines and fences.
ProseState MarkdownProse(std::string& line, ProseState state) {
  const ProseState list = state & kInList;
  // Only the first line can open front matter; elsewhere `---` is an ordinary line.
  if (state == kDocumentStart && Trimmed(line) == "---") {
    Blank(line, 0, line.size());
    return kSeen | kFrontMatter;
  }
  if (state & kFrontMatter) {
    const bool closes = Trimmed(line) == "---" || Trimmed(line) == "...";
    Blank(line, 0, line.size());
    return closes ? (kSeen | kAfterBlank) : state;
  }
  char fence = 0;
  const std::size_t run = FenceRun(line, fence);
  if (state & kFence) {
    const char open = static_cast<char>((state >> 8) & 0xFF);
    const std::size_t length = (state >> 16) & 0xFF;
    // The closing run needs the same character, at least the opening length and nothing but blanks
    // after it. A fence opened with four backticks is not closed by three, but is by five.
    const bool closes = run >= length && fence == open && IsBlankLine(line.substr(FirstNonSpace(line) + run));
    Blank(line, 0, line.size());
    return closes ? (kSeen | kAfterBlank | list) : state;
  }
  if (run > 0) {
    Blank(line, 0, line.size());
    // The length has eight bits in the state, so longer runs are stored as 255. Four backticks
    // give 0x46005 outside a list.
    const ProseState length = run > 0xFF ? 0xFF : static_cast<ProseState>(run);
    return kSeen | kFence | list | (static_cast<ProseState>(static_cast<unsigned char>(fence)) << 8) | (length << 16);
  }
  if (IsBlankLine(line)) return kSeen | kAfterBlank | list;
  const std::size_t indent = Indent(line);
  // Indented code needs a blank line or more such code before it; directly under a paragraph the
  // line continues the text. Inside a list it continues the item and stays prose.
  if (indent >= 4 && ((state & kIndentedCode) || ((state & kAfterBlank) && !list))) {
    Blank(line, 0, line.size());
    return kSeen | kIndentedCode;
  }
  ProseState next = kSeen;
  // An unindented line that is not an item itself ends the list.
  if (StartsListItem(line) || (list && indent > 0)) next |= kInList;
  BlankReferenceDefinition(line);
  BlankInline(line);
  return next;
}

}  // namespace lexiprobe::lsp
