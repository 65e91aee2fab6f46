// The benchmark harness: every checker on the same token streams, each
// repetition running every checker once in a rotated order, medians
// reported. The steps: plan the checkers, load the texts, measure (memory
// in child processes, opens, lookups, the bucket model, compiles), report.
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "bench/measurement.h"
#include "bench/options.h"
#include "bench/process_probes.h"
#include "bench/report.h"

namespace lexiprobe::bench {

namespace {

int Run(const Options& o, const std::string& self) {
  Bench b = PlanCheckers(o);
  LoadTexts(b, o);
  if (!o.only.empty()) return RunOnly(o, b);

  MeasureMemory(b, self, o.maxTokens);
  MeasureOpens(b, o.openReps);
  MeasureLookups(b, o.reps);
  ModelBuckets(b);
  MeasureCompiles(b, o);

  const std::string report = Report(b, o);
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
