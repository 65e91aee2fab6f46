#pragma once

#include <string>

#include "checking/output_buffer.h"
#include "checking/spell_checker.h"
#include "text/text_encoding.h"
#include "text/text_reader.h"

namespace lexiprobe::checking {

// The misspelled words of a text, one per line after `prefix`, in the order
// they stand and in the bytes they came in, like hunspell -l. A line that
// is not valid UTF-8 where UTF-8 is asked for is read as Windows-1252.
// With `tex`, what TeX markup holds that is not prose is skipped.
void ListMisspelled(text::TextReader& text, text::Encoding encoding, const std::string& prefix, SpellChecker& checker,
                    OutputBuffer& out, bool tex = false);

}  // namespace lexiprobe::checking
