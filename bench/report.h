#pragma once

#include <string>

#include "bench/measurement.h"
#include "bench/options.h"

namespace lexiprobe::bench {

// The Markdown report of a run: one function per table, in this order.
std::string Report(const Bench& b, const Options& o);

std::string Preamble(const Bench& b, const Options& o);
std::string TextTable(const Bench& b, std::size_t text);
std::string GoalsTable(const Bench& b);
std::string BucketModelTable(const Bench& b);
std::string CallCostTable(const Bench& b);
std::string CompileTable(const Bench& b);
std::string GrowthTable(const Bench& b);
std::string StabilityWarning(const Bench& b);

// The growth rows for the plot: words, then ns per word and open ms of each
// checker; empty without growth rows.
std::string GrowthData(const Bench& b);

}  // namespace lexiprobe::bench
