#pragma once

namespace lexiprobe::platform {

// Standard input and output carry bytes as they are: on Windows not text
// mode, where byte 0x1A ends the input and line ends are rewritten.
void BinaryStandardStreams();

// Whether standard output is a terminal (and not a file or a pipe).
bool StandardOutputIsTerminal();

}  // namespace lexiprobe::platform
