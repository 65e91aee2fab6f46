#pragma once

#include <cstdint>

namespace lexiprobe::minihost::testing {

// Heap allocations made through the global operator new of this program so
// far; the test program replaces it to count them.
std::uint64_t HeapAllocations();

}  // namespace lexiprobe::minihost::testing
