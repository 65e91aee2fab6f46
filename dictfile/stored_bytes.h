#pragma once

#include <array>
#include <string>
#include <string_view>

namespace lexiprobe::dictfile {

// Dictionary words are what the plug-in's own normalisation makes of the
// Windows-1252 bytes a script passes. These helpers use its tables, so the
// writer, the verifier and the plug-in can never disagree.

// The stored form of a script word (no NUL, at most 255 bytes).
std::string NormaliseScriptWord(std::string_view cp1252Word);

// Bytes that normalisation can yield from some script byte: the only bytes
// a findable word holds (200 of them; never 0, never a capital).
const std::array<bool, 256>& YieldableBytes();

// The character a stored byte stands for as the plug-in reads it: Mac Roman,
// except that the bytes its table gives to other Windows characters (Š as
// 0xBA, ð as 0xB6, ...) are shown as those characters.
char32_t StoredByteToUnicode(unsigned char byte);

std::string StoredWordToUtf8(std::string_view stored);

}  // namespace lexiprobe::dictfile
