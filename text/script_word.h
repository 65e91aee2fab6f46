#pragma once

#include <string>
#include <string_view>

#include "text/text_encoding.h"

namespace lexiprobe::text {

enum class ScriptWordStatus { kOk, kNotCp1252, kTooLong };

// The Windows-1252 bytes a script would pass for a word as it stands in a
// text in `encoding` (valid in it): composed to NFC first, so "cafe" and
// U+0301 is "café", and the typographic apostrophe as a plain '. `bytes`
// views the word itself where nothing changes (plain ASCII) or `scratch`.
// kNotCp1252 when a character has no Windows-1252 form; kTooLong for a word
// too long to compose (far past the 40 bytes a lookup takes).
ScriptWordStatus ScriptBytesOf(std::string_view word, Encoding encoding, std::string& scratch,
                               std::string_view& bytes);

}  // namespace lexiprobe::text
