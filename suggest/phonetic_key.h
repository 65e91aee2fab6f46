#pragma once

#include <string>
#include <string_view>

namespace lexiprobe::suggest {

// A key for how a word sounds in English, so that spellings several edits
// apart but said alike meet: vowels after the first letter dropped, doubled
// letters made one, and the letters that spell one sound given one symbol
// (ph and f, c before e/i/y and s, ck and k, x and ks, sh and ch, th, tion).
// `stored` is a dictionary word's bytes; accents are left off first.
std::string PhoneticKey(std::string_view stored);

}  // namespace lexiprobe::suggest
