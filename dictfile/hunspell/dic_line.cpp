#include "dictfile/hunspell/dic_line.h"

namespace lexiprobe::hunspell {

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

void SplitDicLine(std::string_view line, DicLine& out) {
  // Where the morphological description starts: " xx:" or a tab.
  std::size_t end = std::string_view::npos;
  for (std::size_t colon = line.find(':'); colon != std::string_view::npos; colon = line.find(':', colon + 1)) {
    if (colon > 3 && Blank(line[colon - 3])) {
      std::size_t at = colon - 3;
      while (at > 0 && Blank(line[at - 1])) --at;
      if (at > 0) end = at;
      break;
    }
  }
  const std::size_t tab = line.find('\t');
  if (tab != std::string_view::npos && (end == std::string_view::npos || tab < end)) end = tab;
  if (end != std::string_view::npos) line = line.substr(0, end);

  out.word.clear();
  out.flags.clear();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\' && i + 1 < line.size() && line[i + 1] == '/') {
      out.word.push_back('/');
      ++i;
    } else if (c == '/' && i > 0) {
      out.flags.assign(line.substr(i + 1));
      return;
    } else if (c == '/') {
      // Hunspell means a leading slash to be the word's, but then takes the
      // next byte, whatever it is, for the flag separator: "/etc" is the
      // word "/" with flags "tc". Done the same, so the forms are its forms.
      out.word.push_back('/');
      if (line.size() > 2) out.flags.assign(line.substr(2));
      return;
    } else {
      out.word.push_back(c);
    }
  }
}

bool IsCountLine(std::string_view line) {
  if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.remove_prefix(3);
  while (!line.empty() && Blank(line.front())) line.remove_prefix(1);
  std::size_t digits = 0;
  while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
  if (digits == 0) return false;
  return digits == line.size() || Blank(line[digits]);
}

}  // namespace lexiprobe::hunspell
