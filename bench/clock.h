/*
 * Measures elapsed time on the steady clock, which system time changes cannot disturb.
 */
#pragma once

#include <chrono>

namespace lexiprobe::bench {

using Clock = std::chrono::steady_clock;

inline double NsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

}  // namespace lexiprobe::bench
