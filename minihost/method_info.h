#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lexiprobe::minihost {

// One script method as the module's message table declares it.
struct MethodInfo {
  std::string name;
  std::vector<std::string> argumentTypes;
  std::vector<std::string> argumentNames;
  std::int32_t selector = 0;
};

}  // namespace lexiprobe::minihost
