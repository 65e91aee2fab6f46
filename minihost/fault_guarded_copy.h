#pragma once

#include <cstddef>

namespace lexiprobe::minihost {

// Copies `count` bytes out of a file mapping. A file cut short after it was
// mapped turns the pages past its new end into a bus error; here that ends
// the copy and returns false instead of ending the process. What reached
// `to` before the fault is unspecified.
bool FaultGuardedCopy(void* to, const void* from, std::size_t count) noexcept;

}  // namespace lexiprobe::minihost
