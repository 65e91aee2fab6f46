/*
 * Turns a word's UTF-8 into composed code points, by utf8proc where it is built in and otherwise
 * by two sorted tables. The table path decodes one character at a time, swaps it for its canonical
 * equal and tries to merge it with the last one written. Both paths return 0 for an empty word and
 * for one that does not fit.
 */
#include "text/compose.h"

#include <algorithm>
#include <cstdint>

#include "text/composition_table.h"
#include "text/utf8.h"

#if LEXIPROBE_HAVE_UTF8PROC
#include <utf8proc.h>
#endif

namespace lexiprobe::text {

namespace {

char32_t SingletonOf(char32_t c) {
  const struct Singleton* end = kSingletons + kSingletonCount;
  // A binary search, which works only while kSingletons is sorted by `from`; a character not in
  // the table comes back unchanged.
  const struct Singleton* at =
      std::lower_bound(kSingletons, end, c, [](const struct Singleton& s, char32_t value) { return s.from < value; });
  return at != end && at->from == c ? at->to : c;
}

// The character `base` and `mark` compose to, or 0.
char32_t Composed(char32_t base, char32_t mark) {
  const Composition* end = kCompositions + kCompositionCount;
  // The 0 is only a filler: the order compares base, then mark.
  const Composition* at = std::lower_bound(kCompositions, end, Composition{base, mark, 0},
                                           [](const Composition& a, const Composition& b) {
                                             return a.base != b.base ? a.base < b.base : a.mark < b.mark;
                                           });
  return at != end && at->base == base && at->mark == mark ? at->composed : 0;
}

}  // namespace

std::size_t ComposeUtf8ByTable(std::string_view utf8, char32_t* out, std::size_t capacity) {
  std::size_t n = 0;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = SingletonOf(DecodeUtf8At(utf8, at));
    if (n > 0) {
      // For e and U+0301, out[n - 1] becomes é and n stays, so a further mark is tried against é.
      // Merging comes before the capacity check because it needs no room.
      if (const char32_t composed = Composed(out[n - 1], c)) {
        out[n - 1] = composed;
        continue;
      }
    }
    if (n == capacity) return 0;
    out[n++] = c;
  }
  return n;
}

#if LEXIPROBE_HAVE_UTF8PROC

bool ComposesByUtf8proc() { return true; }

std::size_t ComposeUtf8(std::string_view utf8, char32_t* out, std::size_t capacity) {
  // Decomposed, a character takes at most four code points; a word that
  // would need more room than that is cut to what fits and refused below.
  constexpr std::size_t kRoom = 1024;
  std::int32_t buffer[kRoom];
  const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
  utf8proc_ssize_t n = utf8proc_decompose(reinterpret_cast<const utf8proc_uint8_t*>(utf8.data()),
                                          static_cast<utf8proc_ssize_t>(utf8.size()), buffer, kRoom, options);
  // utf8proc_decompose returns the length it needs, even past kRoom, or a negative error; beyond
  // kRoom the buffer is incomplete.
  if (n <= 0 || static_cast<std::size_t>(n) > kRoom) return 0;
  n = utf8proc_normalize_utf32(buffer, n, options);
  if (n <= 0 || static_cast<std::size_t>(n) > capacity) return 0;
  std::copy(buffer, buffer + n, out);
  return static_cast<std::size_t>(n);
}

#else

bool ComposesByUtf8proc() { return false; }

std::size_t ComposeUtf8(std::string_view utf8, char32_t* out, std::size_t capacity) {
  return ComposeUtf8ByTable(utf8, out, capacity);
}

#endif

}  // namespace lexiprobe::text
