/*
 * Turns the command line into an Options value and builds dictionary paths from it. ParseOptions
 * reads the arguments left to right, then checks the result as a whole, and reports trouble by
 * throwing.
 */
#include "bench/options.h"

#include <iostream>
#include <stdexcept>

namespace lexiprobe::bench {

namespace {

// Splits at the first equals sign, so the path may hold more of them: en=/a=b gives en and /a=b.
std::pair<std::string, std::string> NameValue(const std::string& arg) {
  const std::size_t eq = arg.find('=');
  if (eq == std::string::npos) throw std::runtime_error("expected NAME=PATH, got " + arg);
  return {arg.substr(0, eq), arg.substr(eq + 1)};
}

}  // namespace

void Usage() {
  std::cerr << "usage: lexiprobe_bench --work DIR --module PATH --text NAME=PATH... --list NAME=PATH...\n"
               "       [--reps N] [--open-reps N] [--compile-reps N] [--max-tokens N] [--no-growth] [--only KIND]\n"
               "       [--no-text-path] [--text-path-only]\n"
               "       [--note TEXT]\n"
               "       [--cli PATH] [--hunspell BASE] [--aspell-lang LANG] [--out DIR]\n";
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the following argument whatever it looks like, and moves i past it so the loop doesn't
    // read it as an option.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
      return argv[++i];
    };
    // A repeated --text or --list adds an entry, and order matters because the first of each is
    // the main one; for other options with a value the last one wins.
    if (a == "--work") o.work = next();
    else if (a == "--module") o.module = next();
    else if (a == "--text") o.texts.push_back(NameValue(next()));
    else if (a == "--list") o.lists.push_back(NameValue(next()));
    else if (a == "--reps") o.reps = std::stoi(next());
    else if (a == "--open-reps") o.openReps = std::stoi(next());
    else if (a == "--compile-reps") o.compileReps = std::stoi(next());
    else if (a == "--max-tokens") o.maxTokens = std::stoull(next());
    else if (a == "--no-growth") o.growth = false;
    else if (a == "--no-text-path") o.textPath = false;
    else if (a == "--text-path-only") o.textPathOnly = true;
    else if (a == "--only") o.only = next();
    else if (a == "--note") o.note = next();
    else if (a == "--cli") o.cli = next();
    else if (a == "--hunspell") o.hunspellBase = next();
    else if (a == "--aspell-lang") o.aspellLang = next();
    else if (a == "--out") o.out = next();
    else throw std::runtime_error("unknown option " + a);
  }
  // The rest of the harness indexes texts[0] and lists[0] without checking, and relies on this.
  if (o.work.empty() || o.texts.empty() || o.lists.empty()) throw std::runtime_error("--work, --text and --list are required");
  // With at least one repetition, the medians have a sample to work on.
  if (o.reps < 1 || o.openReps < 1 || o.compileReps < 1) throw std::runtime_error("repetitions must be at least 1");
  return o;
}

std::string LexiprobeDict(const Options& o, const std::string& list) { return o.work + "/dicts/" + list + ".lpd"; }

}  // namespace lexiprobe::bench
