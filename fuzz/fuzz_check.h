#pragma once

// How a fuzz target reports a disagreement: print it and abort, so that the
// fuzzer keeps the input and the replay driver fails.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace lexiprobe::fuzzing {

inline void Require(const std::string& problem) {
  if (problem.empty()) return;
  std::fprintf(stderr, "lexiprobe fuzz: %s\n", problem.c_str());
  std::abort();
}

// The fakes report misuse (a free of a block never handed out, a stream
// released while open) as test failures; outside a test they collect here.
inline void RequireNoFakeComplaint() {
  if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed()) Require("a host fake saw misuse");
}

}  // namespace lexiprobe::fuzzing
