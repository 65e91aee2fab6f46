#pragma once

#include <cstddef>

namespace lexiprobe::enchant {

// The C library's NULL-ended list of `n` strings, which it frees, copied into
// glib's memory for enchant (which frees it with g_strfreev); null when the
// list is empty. `*count` is set to how many.
char** ToGlibList(char** list, std::size_t n, std::size_t* count);

}  // namespace lexiprobe::enchant
