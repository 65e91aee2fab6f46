#pragma once

#include <string>
#include <vector>

namespace lexiprobe::agreement {

struct AgreementOptions {
  std::string aff, dic;
  std::string lexiprobe;               // the program, run as `lexiprobe -l DICTARGS FILE`
  std::vector<std::string> dictArgs;   // -d arguments; run also with --no-compounds to tell compounds apart
  std::vector<std::string> texts;
  std::string label;
  std::string report;  // markdown fragment written here
  std::size_t maxTokens = 0;
  std::size_t examples = 8;
  std::string work;    // folder for the token list
};

// Tokenizes the texts as lexiprobe does, asks lexiprobe (the real program,
// through the plug-in) and Hunspell::spell() about every distinct token, and
// reports the token-weighted agreement, one-letter tokens aside, with the
// disagreements by kind. Returns 0, or 2 when something cannot run.
int RunAgreement(const AgreementOptions& options);

}  // namespace lexiprobe::agreement
