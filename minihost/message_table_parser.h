#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "minihost/method_info.h"

namespace lexiprobe::minihost {

// What a module's message table declares: its script name from the
// "xtra NAME" line, and its methods from the "* NAME type name ..." lines,
// each selector being the line's position among the method lines.
struct MessageTable {
  std::string xtraName;
  std::vector<MethodInfo> methods;
};

// "--" lines are comments and blank lines are skipped. Throws HostError on a
// missing or repeated "xtra" line, a method line without a name or with an
// argument type that has no name, or any other kind of line.
MessageTable ParseMessageTable(std::string_view text);

}  // namespace lexiprobe::minihost
