#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace lexiprobe::suggest {

// Calls `each` with every word a lookup can find in a dictionary file, as
// stored (first byte and tail), in ascending order of bytes: the buckets of
// one first byte are merged, their tails being sorted already. Slots no
// lookup reaches and buckets outside the file are passed over; a damaged
// bucket's words may come out of order. Memory is the buckets of one first
// byte. Throws text::InputError when the file cannot be read at all.
void ForEachDictionaryWord(const std::string& path, const std::function<void(std::string_view stored)>& each);

}  // namespace lexiprobe::suggest
