/*
 * Times lexiprobe and aspell as whole processes on one text, then checks lexiprobe's peak memory
 * and answers on very long inputs, and writes both as Markdown. MakeCommands first tries which
 * options the program accepts and builds the command list; RunCommands fills in times, peaks and
 * one saved output per command. The two writers only read that list, so they must run after
 * RunCommands: the saved outputs are also the reference for the long inputs. Intermediate files go
 * into the work folder under fixed names, so two runs at once need separate folders.
 */
#include "bench/text_path.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench/whole_process.h"

namespace lexiprobe::bench {

namespace {

// Takes a copy because sorting would otherwise disturb the caller's order of repetitions. An even
// count averages the middle two: 1, 9, 3, 5 sorts to 1, 3, 5, 9 and gives 4. No values give 0.
double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Fixed(double v, int digits) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(digits) << v;
  return o.str();
}

// From 100 ms upwards the decimal is dropped: 123456789 ns prints as 123, and 12345678 ns as 12.3.
std::string Ms(double ns) { return ns >= 1e8 ? Fixed(ns / 1e6, 0) : Fixed(ns / 1e6, 1); }

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Tries the options on empty input and takes exit code 0 as support, so the program ends as soon
// as it has started up and read nothing.
bool Accepts(const std::string& cli, const std::vector<std::string>& options) {
  std::vector<std::string> command = {cli};
  command.insert(command.end(), options.begin(), options.end());
  return RunProcess(command, "/dev/null").exitCode == 0;
}

struct Command {
  std::string shown;
  std::vector<std::string> args;
  // Grows together with peakKiB, one value for each timed repetition; the warm-up run is not
  // recorded in either.
  std::vector<double> ns;
  std::vector<long> peakKiB;
  std::string firstOutput;
};

long MaxOf(const std::vector<long>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

std::string Range(const std::vector<double>& ns) {
  if (ns.empty()) return "";
  return " (" + Ms(*std::min_element(ns.begin(), ns.end())) + "–" + Ms(*std::max_element(ns.begin(), ns.end())) + ")";
}

// Counts one answer for each line that starts with *, # or &. Blank lines and lines with another
// first character, such as a banner starting with @, are left out.
std::size_t CountAnswers(const std::string& pipeOutput) {
  std::size_t n = 0;
  std::istringstream in(pipeOutput);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && (line[0] == '*' || line[0] == '#' || line[0] == '&')) ++n;
  }
  return n;
}

// The commands timed, lexiprobe's against aspell's; the --no-cache ones
// only where the build can turn the cache off.
struct Commands {
  std::vector<Command> all;
  // Positions in all, not pointers, because all may reallocate while commands are being added.
  std::size_t lexiList = 0, aspellList = 0, lexiPipe = 0, aspellPipe = 0;
  bool noCache = false;
  // Valid only when noCache is true. Otherwise both stay 0, which is the position of an ordinary
  // command, so test noCache before using them.
  std::size_t lexiListNoCache = 0, lexiPipeNoCache = 0;
};

Commands MakeCommands(const TextPathOptions& o) {
  const std::string& cli = o.cli;
  // The options a build of lexiprobe may lack: suggestions are off without
  // --dont-suggest where there are none, and the verdict cache is measured
  // off only where it can be turned off.
  const bool dontSuggest = Accepts(cli, {"-a", "--dont-suggest", "-d", o.dict});
  Commands c;
  c.noCache = Accepts(cli, {"-a", "--no-cache", "-d", o.dict});
  std::vector<std::string> pipe = {cli, "-a"};
  if (dontSuggest) pipe.push_back("--dont-suggest");

  // Returns the position of the new command, with its measurements still empty.
  auto add = [&](std::string shown, std::vector<std::string> args) {
    c.all.push_back({std::move(shown), std::move(args), {}, {}, {}});
    return c.all.size() - 1;
  };
  // Takes base by value, so pipe stays unchanged and can be extended again for the command without
  // the cache.
  auto with = [&](std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  c.lexiList = add("`lexiprobe -l`", {cli, "-l", "-d", o.dict});
  c.aspellList = add("`aspell list`", {"aspell", "list"});
  c.lexiPipe = add(dontSuggest ? "`lexiprobe -a --dont-suggest`" : "`lexiprobe -a`", with(pipe, {"-d", o.dict}));
  c.aspellPipe = add("`aspell -a --dont-suggest`", {"aspell", "-a", "--dont-suggest"});
  if (c.noCache) {
    c.lexiListNoCache = add("`lexiprobe -l --no-cache`", {cli, "-l", "--no-cache", "-d", o.dict});
    const std::string& pipeShown = c.all[c.lexiPipe].shown;
    // Drops the closing backtick, adds the option and closes it again: `lexiprobe -a` becomes
    // `lexiprobe -a --no-cache`. The new label is built before add grows the vector, which could
    // invalidate pipeShown.
    c.lexiPipeNoCache =
        add(pipeShown.substr(0, pipeShown.size() - 1) + " --no-cache`", with(pipe, {"--no-cache", "-d", o.dict}));
  }
  return c;
}

// A warm-up run of each, keeping its output to compare, then the timed
// repetitions, interleaved and in turn reversed.
void RunCommands(std::vector<Command>& commands, const TextPathOptions& o) {
  for (std::size_t c = 0; c < commands.size(); ++c) {
    const std::string out = o.work + "/textpath-" + std::to_string(c) + ".out";
    const ProcessRun run = RunProcess(commands[c].args, o.text, out);
    // Stops the whole report, since the later comparisons need a complete output from every
    // command.
    if (run.exitCode != 0) throw std::runtime_error(commands[c].shown + " failed on " + o.text);
    commands[c].firstOutput = ReadAll(out);
  }
  for (int r = 0; r < o.reps; ++r) {
    std::cerr << "text path repetition " << r + 1 << "/" << o.reps << "\n";
    for (std::size_t k = 0; k < commands.size(); ++k) {
      // Shifts the starting command each round and reverses the direction on odd rounds, so that
      // no command always follows the same neighbour. With four commands, round 0 runs 0, 1, 2, 3
      // and round 1 runs 2, 1, 0, 3.
      const std::size_t at = r % 2 ? commands.size() - 1 - (k + r) % commands.size() : (k + r) % commands.size();
      // Without an output path the output goes to /dev/null, so writing a file is not part of the
      // time.
      const ProcessRun run = RunProcess(commands[at].args, o.text);
      commands[at].ns.push_back(run.ns);
      commands[at].peakKiB.push_back(run.peakKiB);
    }
  }
}

void WriteTimes(const Commands& c, const TextPathOptions& o, std::ostringstream& md) {
  md << "### The whole text path (" << o.textName << ", whole processes)\n\n";
  md << "Each command reads the whole text on standard input, output to /dev/null; medians of " << o.reps
     << " interleaved repetitions (range in brackets), peak resident memory the largest of them. lexiprobe "
        "uses the dictionary built from wamerican, Aspell its own en_US.\n\n";
  md << "| command | ms | peak KiB | against | ms | peak KiB | time ratio | goal | |\n";
  md << "|---|---:|---:|---|---:|---:|---:|---:|---|\n";
  auto row = [&](std::size_t ours, std::size_t theirs, double goal) {
    const Command& a = c.all[ours];
    const Command& b = c.all[theirs];
    // Ours over theirs, so below 1 means lexiprobe is faster: 30 ms against 100 ms gives 0.30,
    // which meets a goal of 0.33.
    const double ratio = Median(a.ns) / Median(b.ns);
    md << "| " << a.shown << " | " << Ms(Median(a.ns)) << Range(a.ns) << " | " << MaxOf(a.peakKiB) << " | " << b.shown
       << " | " << Ms(Median(b.ns)) << Range(b.ns) << " | " << MaxOf(b.peakKiB) << " | " << Fixed(ratio, 2) << "× | ";
    // A goal of 0 means the row is for information only and gets no verdict.
    if (goal > 0) {
      md << "≤ " << Fixed(goal, 2) << "× | " << (ratio <= goal ? "met" : "**not met**") << " |\n";
    } else {
      md << "— | |\n";
    }
  };
  row(c.lexiList, c.aspellList, 0.33);
  row(c.lexiPipe, c.aspellPipe, 0.15);
  if (c.noCache) {
    row(c.lexiListNoCache, c.aspellList, 0);
    row(c.lexiPipeNoCache, c.aspellPipe, 0);
  }
  md << "\n";
  if (c.noCache) {
    // Compares the warm-up outputs of both modes; one differing byte in either is enough to report
    // a difference.
    const bool same = c.all[c.lexiList].firstOutput == c.all[c.lexiListNoCache].firstOutput &&
                      c.all[c.lexiPipe].firstOutput == c.all[c.lexiPipeNoCache].firstOutput;
    md << "With the cache of verdicts turned off (`--no-cache`) every word goes to the plug-in; the output is "
       << (same ? "byte for byte the same" : "**not the same**") << " with the cache and without.\n\n";
  }
}

// One line of many megabytes: the text's lines joined by spaces, the text
// several times over; and NUL bytes with no line end at all.
void WriteLongLineMemory(const Commands& c, const TextPathOptions& o, std::ostringstream& md) {
  const int copies = o.smoke ? 1 : 16;
  const std::string text = ReadAll(o.text);
  std::string joined = text;
  // Swapping one byte for one byte keeps words apart and the length unchanged, so longBytes is
  // simply the size times the copies. A final newline becomes the space between one copy and the
  // next.
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  const std::string longLine = o.work + "/textpath-long-line.txt";
  {
    // The inner block closes the file, which flushes it before a command reads it.
    std::ofstream out(longLine, std::ios::binary);
    for (int i = 0; i < copies; ++i) out << joined;
  }
  const std::size_t longBytes = joined.size() * static_cast<std::size_t>(copies);
  const std::string zeros = o.work + "/textpath-zeros.bin";
  const std::size_t zeroBytes = o.smoke ? (1u << 20) : (64u << 20);
  {
    std::ofstream out(zeros, std::ios::binary);
    const std::string block(1 << 20, '\0');
    // Written in 1 MiB blocks: 64 of them for the full size, one for a smoke run.
    for (std::size_t written = 0; written < zeroBytes; written += block.size()) out << block;
  }
  const Command& list = c.all[c.lexiList];
  const Command& pipe = c.all[c.lexiPipe];
  std::string listExpected;
  // The list for the repeated text should be the original list repeated, duplicates included.
  for (int i = 0; i < copies; ++i) listExpected += list.firstOutput;
  const std::size_t answersExpected = CountAnswers(pipe.firstOutput) * static_cast<std::size_t>(copies);

  md << "### Peak memory on one line of any length\n\n";
  md << "| input | bytes | command | peak KiB | answers | goal | |\n|---|---:|---|---:|---|---:|---|\n";
  constexpr long kGoalKiB = 16 * 1024;
  auto memoryRow = [&](const std::string& inputName, const std::string& input, std::size_t bytes,
                       const Command& command, bool isList) {
    // Both modes and both inputs reuse this file; RunProcess truncates it on opening, and it is
    // read back before the next run.
    const std::string out = o.work + "/textpath-long.out";
    const ProcessRun run = RunProcess(command.args, input, out);
    const std::string got = ReadAll(out);
    bool right = run.exitCode == 0;
    // The path tells which input this is: the long line must reproduce the expected answers, the
    // NUL bytes must produce none.
    if (input == longLine) {
      right = right && (isList ? got == listExpected : CountAnswers(got) == answersExpected);
    } else {
      right = right && (isList ? got.empty() : CountAnswers(got) == 0);
    }
    md << "| " << inputName << " | " << bytes << " | " << command.shown << " | " << run.peakKiB << " | "
       << (right ? "right" : "**wrong**") << " | ≤ " << kGoalKiB << " | "
       << (right && run.peakKiB <= kGoalKiB ? "met" : "**not met**") << " |\n";
  };
  const std::string joinedName =
      o.textName + " as one line" + (copies > 1 ? ", " + std::to_string(copies) + " times" : "");
  memoryRow(joinedName, longLine, longBytes, list, true);
  memoryRow(joinedName, longLine, longBytes, pipe, false);
  memoryRow("NUL bytes, no line end", zeros, zeroBytes, list, true);
  memoryRow("NUL bytes, no line end", zeros, zeroBytes, pipe, false);
  md << "\n\"Answers\": -l lists the same words as for the text itself, -a answers every word of it (none for "
        "the NUL bytes), and the program exits 0.\n\n";
}

}  // namespace

std::string TextPathReport(const TextPathOptions& o) {
  Commands commands = MakeCommands(o);
  RunCommands(commands.all, o);
  std::ostringstream md;
  WriteTimes(commands, o, md);
  WriteLongLineMemory(commands, o, md);
  return md.str();
}

}  // namespace lexiprobe::bench
