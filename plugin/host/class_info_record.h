#pragma once

#include <cstddef>
#include <cstdint>

#include "plugin/host/identifier.h"
#include "plugin/host/word_layout.h"

namespace lexiprobe {

// One record of the array the module hands the host: a class and one of its
// interfaces, back to back in host byte order. An all-zero pair of
// identifiers ends the array.
struct ClassInfoRecord {
  Identifier classId;
  std::uint32_t classVersion;
  Identifier interfaceId;
  std::uint32_t interfaceVersion;
};

static_assert(offsetof(ClassInfoRecord, classId) == 0, "class identifier at 0");
static_assert(offsetof(ClassInfoRecord, classVersion) == 16, "class version at 16");
static_assert(offsetof(ClassInfoRecord, interfaceId) == 20, "interface identifier at 20");
static_assert(offsetof(ClassInfoRecord, interfaceVersion) == 36, "interface version at 36");
static_assert(sizeof(ClassInfoRecord) == 40, "a class info record is 40 bytes");

}  // namespace lexiprobe
