/*
 * Sets up and queries the standard streams; outside Windows the binary switch has nothing to do.
 */
#include "platform/standard_streams.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace lexiprobe::platform {

// Call it before any input or output, since bytes already translated stay so.
void BinaryStandardStreams() {
#if defined(_WIN32)
  ::_setmode(_fileno(stdin), _O_BINARY);
  ::_setmode(_fileno(stdout), _O_BINARY);
#endif
}

bool StandardOutputIsTerminal() {
#if defined(_WIN32)
  return ::_isatty(_fileno(stdout)) != 0;
#else
  return ::isatty(STDOUT_FILENO) != 0;
#endif
}

}  // namespace lexiprobe::platform
