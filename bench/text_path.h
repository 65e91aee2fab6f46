#pragma once

#include <string>

namespace lexiprobe::bench {

// The whole text path as users run it: `lexiprobe -l` and `lexiprobe -a`
// against `aspell list` and `aspell -a --dont-suggest` as whole processes on
// one text, interleaved repetitions and medians; and the peak memory of
// -l and -a on a single line of many megabytes and on NUL bytes.
struct TextPathOptions {
  std::string cli;       // the lexiprobe program
  std::string dict;      // its dictionary
  std::string textName;  // "KJV"
  std::string text;      // the text's file
  std::string work;      // a folder for the made inputs and the outputs
  int reps = 7;
  bool smoke = false;    // small long-line inputs
};

// The report's section, in Markdown.
std::string TextPathReport(const TextPathOptions& options);

}  // namespace lexiprobe::bench
