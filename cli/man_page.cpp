#include "cli/man_page.h"

#include <algorithm>
#include <cctype>

namespace lexiprobe::cli {

namespace {

constexpr char kUsage[] = "usage: ";
constexpr char kProgram[] = "lexiprobe";

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::size_t Indent(const std::string& line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string::npos ? line.size() : first;
}

std::string Trim(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Text as roff prints it: a backslash is \e, and a hyphen \- so that
// options print as the ASCII character a reader types.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// A line of running text: one starting with . or ' would be a request.
std::string TextLine(const std::string& text) {
  const std::string escaped = Escape(text);
  return (escaped[0] == '.' || escaped[0] == '\'' ? "\\&" : "") + escaped + "\n";
}

struct Rendered {
  std::vector<std::string> synopsis;  // without "usage: "
  std::string summary;                // the first paragraph, on one line
  std::string body;                   // roff
};

Rendered Render(const std::string& help) {
  Rendered rendered;
  bool inUsage = false;
  bool inParagraph = false;
  bool inEntry = false;
  int blocks = 0;  // paragraphs and entries begun: the summary is the first
  for (const std::string& line : Lines(help)) {
    const std::string text = Trim(line);
    if (StartsWith(line, kUsage)) {
      rendered.synopsis.push_back(Trim(line.substr(sizeof kUsage - 1)));
      inUsage = true;
      continue;
    }
    if (inUsage && !text.empty() && Indent(line) > 0) {
      // Another form of the command, or the form above carried on.
      if (StartsWith(text, std::string(kProgram) + " ")) {
        rendered.synopsis.push_back(text);
      } else {
        rendered.synopsis.back() += " " + text;
      }
      continue;
    }
    inUsage = false;
    if (text.empty()) {
      inParagraph = inEntry = false;
      continue;
    }
    const std::size_t indent = Indent(line);
    if (indent >= 4 && inEntry) {
      rendered.body += TextLine(text);
      continue;
    }
    if (indent >= 2) {
      const std::size_t gap = text.find("  ");
      rendered.body += ".TP\n\\fB" + Escape(text.substr(0, gap)) + "\\fR\n";
      if (gap != std::string::npos) rendered.body += TextLine(Trim(text.substr(gap)));
      inEntry = true;
      inParagraph = false;
      ++blocks;
      continue;
    }
    inEntry = false;
    if (!inParagraph || StartsWith(text, "exit:")) {
      rendered.body += ".PP\n";
      inParagraph = true;
      ++blocks;
    }
    rendered.body += TextLine(text);
    if (blocks == 1) rendered.summary += (rendered.summary.empty() ? "" : " ") + text;
  }
  return rendered;
}

// The summary as the NAME line has it: "builds ... plug-in".
std::string NameLine(std::string summary) {
  if (!summary.empty() && summary.back() == '.') summary.pop_back();
  if (!summary.empty()) summary[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(summary[0])));
  return std::string(kProgram) + " \\- " + Escape(summary) + "\n";
}

// One form of the command, wrapped under its name as a synopsis is.
std::string SynopsisForm(const std::string& form) {
  const std::string program = std::string(kProgram);
  if (!StartsWith(form, program + " ")) return ".PP\n" + TextLine(form);
  return ".SY " + program + "\n" + TextLine(Trim(form.substr(program.size()))) + ".YS\n";
}

}  // namespace

std::string RenderManPage(const ManPageSource& source) {
  const Rendered program = Render(source.programHelp);
  std::vector<Rendered> commands;
  std::vector<std::string> synopsis = program.synopsis;
  for (const ManPageSource::Command& command : source.commands) {
    commands.push_back(Render(command.usage));
    for (const std::string& form : commands.back().synopsis) {
      if (std::find(synopsis.begin(), synopsis.end(), form) == synopsis.end()) synopsis.push_back(form);
    }
  }
  std::string page = ".\\\" Made by lexiprobe_man_page from the --help texts; not to be edited.\n";
  page += ".TH LEXIPROBE 1 \"\" \"lexiprobe " + Escape(source.version) + "\" \"User Commands\"\n";
  // Names of variables and paths are not to be broken at a hyphen, nor
  // spread out to fill a line.
  page += ".nr HY 0\n.nh\n.ds AD l\n.ad l\n";
  page += ".SH NAME\n" + NameLine(program.summary);
  page += ".SH SYNOPSIS\n";
  for (const std::string& form : synopsis) page += SynopsisForm(form);
  page += ".SH DESCRIPTION\n" + program.body;
  page += ".SH COMMANDS\n";
  for (std::size_t i = 0; i < commands.size(); ++i) {
    page += ".SS \"" + Escape(source.commands[i].spellings) + "\"\n" + commands[i].body;
  }
  page += ".SH SEE ALSO\n\\fBhunspell\\fR(1), \\fBispell\\fR(1)\n";
  return page;
}

}  // namespace lexiprobe::cli
