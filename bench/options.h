#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace lexiprobe::bench {

// What scripts/bench asks of the harness.
struct Options {
  std::string work;
  std::string module;
  std::vector<std::pair<std::string, std::string>> texts;  // name, path
  std::vector<std::pair<std::string, std::string>> lists;  // name, word list
  std::string hunspellBase = "/usr/share/hunspell/en_US";
  std::string aspellLang = "en_US";
  std::string cli;
  std::string out;
  int reps = 7;
  int openReps = 7;
  int compileReps = 5;
  std::size_t maxTokens = 0;
  bool growth = true;
  bool textPath = true;       // the whole-process pairings, when there is a --cli
  bool textPathOnly = false;  // those alone
  std::string note;  // a first line for the report, such as the source revision
  std::string only;  // one kind of checker, timed alone and not reported: for profiling
};

// Throws std::runtime_error on a bad command line.
Options ParseOptions(int argc, char** argv);
void Usage();

// The lexiprobe dictionary scripts/bench built from a list.
std::string LexiprobeDict(const Options& o, const std::string& list);

}  // namespace lexiprobe::bench
