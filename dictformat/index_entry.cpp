/*
 * Converts entries over themselves, so run it once: little-endian hosts would swap back.
 */
#include "dictformat/index_entry.h"

namespace lexiprobe {

void IndexToNativeOrder(unsigned char* table) {
  for (std::uint32_t slot = 0; slot < kIndexEntryCount; ++slot) {
    StoreIndexEntry(table, slot, DecodeIndexEntry(table + kIndexEntrySize * slot));
  }
}

}  // namespace lexiprobe
