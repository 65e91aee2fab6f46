// The benchmark harness: every checker on the same token streams, each
// repetition running every checker once in a rotated order, medians
// reported. The steps: plan the checkers, load the texts, measure (memory
// in child processes, opens, lookups, the bucket model, compiles, the whole
// text path as processes), report.
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/measurement.h"
#include "bench/options.h"
#include "bench/process_probes.h"
#include "bench/report.h"
#include "bench/text_path.h"
#include "bench/tokens.h"

namespace lexiprobe::bench {

namespace {

// The whole-process pairings on the first text (a part of it when tokens are limited).
std::string TextPath(const Options& o, const Text& text, const std::string& mainList) {
  TextPathOptions t;
  t.cli = o.cli;
  t.dict = LexiprobeDict(o, mainList);
  t.textName = text.name;
  t.text = text.path;
  t.work = o.work;
  t.reps = o.reps;
  t.smoke = o.maxTokens != 0;
  if (t.smoke) {
    // As many lines as the token limit takes, about.
    t.text = o.work + "/textpath-smoke.txt";
    std::ifstream in(text.path, std::ios::binary);
    std::ofstream out(t.text, std::ios::binary);
    std::size_t tokens = 0;
    for (std::string line; tokens < o.maxTokens && std::getline(in, line);) {
      out << line << "\n";
      tokens += Tokenize(line).size();
    }
  }
  return TextPathReport(t);
}

int Run(const Options& o, const std::string& self) {
  Bench b = PlanCheckers(o);
  LoadTexts(b, o);
  if (!o.only.empty()) return RunOnly(o, b);
  if (o.textPathOnly) {
    if (o.cli.empty()) throw std::runtime_error("--text-path-only needs --cli");
    std::cout << TextPath(o, b.texts[0], b.mainList);
    return 0;
  }

  MeasureMemory(b, self, o.maxTokens);
  MeasureOpens(b, o.openReps);
  MeasureLookups(b, o.reps);
  ModelBuckets(b);
  MeasureCompiles(b, o);

  std::string report = Report(b, o);
  if (!o.cli.empty() && o.textPath) report += TextPath(o, b.texts[0], b.mainList);
  std::cout << report;
  if (!o.out.empty()) {
    std::ofstream(o.out + "/latest.md") << report;
    if (!b.growth.empty()) std::ofstream(o.out + "/growth.dat") << GrowthData(b);
  }
  return 0;
}

}  // namespace

}  // namespace lexiprobe::bench

int main(int argc, char** argv) {
  using namespace lexiprobe::bench;
  try {
    if (argc == 7 && std::string(argv[1]) == "--probe-memory") return RunMemoryProbe(argv + 2);
    return Run(ParseOptions(argc, argv), SelfPath());
  } catch (const std::exception& e) {
    std::cerr << "lexiprobe_bench: " << e.what() << "\n";
    Usage();
    return 1;
  }
}
