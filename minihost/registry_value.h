#pragma once

#include <cstdint>
#include <string>

namespace lexiprobe::minihost {

// One value filed in the registry. Integers (type 3) keep their number, texts
// (type 9) their characters without the NUL; every type keeps its bytes.
struct RegistryValue {
  std::int32_t type = 0;
  std::int32_t integer = 0;
  std::string bytes;
};

}  // namespace lexiprobe::minihost
