#pragma once

#include <cstddef>

namespace lexiprobe::text {

// Canonical composition as far as Windows-1252 needs it, generated from
// utf8proc (text/composition_table.cpp): a letter and the mark that follows
// it, and the single characters canonically equal to another (U+212B ANGSTROM
// SIGN is Å, U+0341 is U+0301). Both sorted by their first fields.
struct Composition {
  char32_t base;
  char32_t mark;
  char32_t composed;
};
struct Singleton {
  char32_t from;
  char32_t to;
};
extern const Composition kCompositions[];
extern const std::size_t kCompositionCount;
extern const Singleton kSingletons[];
extern const std::size_t kSingletonCount;

}  // namespace lexiprobe::text
