/*
 * Re-homes a string list from the C library's allocator to glib's, releasing the original on both
 * paths.
 */
#include "enchant/glib_list.h"

#include <glib.h>

#include "lexiprobe.h"

namespace lexiprobe::enchant {

char** ToGlibList(char** list, std::size_t n, std::size_t* count) {
  *count = 0;
  if (list == nullptr || n == 0) {
    lexiprobe_free_list(list);
    return nullptr;
  }
  // The extra zeroed slot ends the list.
  char** copy = g_new0(char*, n + 1);
  for (std::size_t i = 0; i < n; ++i) copy[i] = g_strdup(list[i]);
  lexiprobe_free_list(list);
  *count = n;
  return copy;
}

}  // namespace lexiprobe::enchant
