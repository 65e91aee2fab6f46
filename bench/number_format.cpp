/*
 * Turns measured numbers into short text, with everything built on Fixed.
 */
#include "bench/number_format.h"

#include <iomanip>
#include <sstream>

namespace lexiprobe::bench {

std::string Fixed(double v, int digits) {
  std::ostringstream o;
  o << std::fixed << std::setprecision(digits) << v;
  return o.str();
}

// The range is chosen before rounding, so 9.996 prints as 10.00 and not 10.0.
std::string Num(double v) {
  const double a = v < 0 ? -v : v;
  if (a >= 100) return Fixed(v, 0);
  if (a >= 10) return Fixed(v, 1);
  if (a >= 1) return Fixed(v, 2);
  return Fixed(v, 3);
}

std::string Grouped(double v) {
  std::string digits = Fixed(v, 0);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    out += digits[i];
    // A comma follows a digit when a multiple of three remain: 1234567 becomes 1,234,567. The sign
    // test keeps -123456 from becoming -,123,456.
    if (i + 1 < n && (n - 1 - i) % 3 == 0 && digits[i] != '-') out += ',';
  }
  return out;
}

std::string Ratio(double r) { return Num(r) + "×"; }

}  // namespace lexiprobe::bench
