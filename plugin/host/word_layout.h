#pragma once

#include <cstddef>

// Records that cross the module boundary are described in 32-bit words
// counted from 1. On a 32-bit target each assertion pins a field to its word;
// elsewhere the record keeps its field order but pointers are wider, so only
// the 32-bit builds can check positions.
//
// offsetof on a class with a table of operations is conditionally supported;
// g++ and clang put the table pointer first under single inheritance, which is
// the layout the host platform expects, so the warning is silenced here.
#define LP_IS_32BIT (sizeof(void*) == 4)

#define LP_ASSERT_WORD(type, field, word)                                  \
  _Pragma("GCC diagnostic push")                                           \
  _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"")                 \
  static_assert(!LP_IS_32BIT || offsetof(type, field) == 4 * ((word) - 1), \
                #type "::" #field " must start at word " #word);           \
  _Pragma("GCC diagnostic pop")

#define LP_ASSERT_SIZE32(type, bytes) \
  static_assert(!LP_IS_32BIT || sizeof(type) == (bytes), #type " must be " #bytes " bytes on 32-bit targets")
