#pragma once

#include <enchant-provider.h>

#include "lexiprobe.h"

namespace lexiprobe::enchant {

// An enchant dictionary answered by a lexiprobe checker, which it owns.
EnchantDict* NewDictionary(lexiprobe_checker* checker);
void DisposeDictionary(EnchantDict* dictionary);

}  // namespace lexiprobe::enchant
