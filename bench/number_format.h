#pragma once

#include <string>

namespace lexiprobe::bench {

std::string Fixed(double v, int digits);
// Three significant figures or so, without exponent.
std::string Num(double v);
// Whole number with thousands separators.
std::string Grouped(double v);
// Num followed by ×.
std::string Ratio(double r);

}  // namespace lexiprobe::bench
