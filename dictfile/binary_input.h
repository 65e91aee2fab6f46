#pragma once

#include <string_view>

namespace lexiprobe::dictfile {

// What a file that starts with `firstLine` is when it is plainly no text (a
// lexiprobe dictionary, a compressed file, anything with a NUL byte), as a
// few words for a message; nullptr for anything else.
const char* BinaryKind(std::string_view firstLine);

}  // namespace lexiprobe::dictfile
