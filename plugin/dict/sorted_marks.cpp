/*
 * Zeroes the length-1 index entry of the rows whose first byte is yieldable, so their slots start
 * as not known sorted.
 */
#include "plugin/dict/sorted_marks.h"

#include <cstring>

#include "dictformat/normalise.h"

namespace lexiprobe {

void ClearSortedMarks(unsigned char* indexTable) {
  for (std::uint32_t row = 0; row < kIndexRows; ++row) {
    const auto firstByte = static_cast<unsigned char>(row);
    if (Yieldable(firstByte)) std::memset(SortedMarksOf(indexTable, firstByte), 0, kIndexEntrySize);
  }
}

}  // namespace lexiprobe
