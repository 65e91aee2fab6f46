/*
 * Fills a caller's buffer from a stream or from file descriptor 0, returning 0 at the end and
 * turning a read failure into an InputError.
 */
#include "text/byte_source.h"

#include <cerrno>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "text/input_error.h"

namespace lexiprobe::text {

std::size_t StreamSource::Read(char* buffer, std::size_t capacity) {
  const std::streamsize got = in_.rdbuf()->sgetn(buffer, static_cast<std::streamsize>(capacity));
  if (got <= 0 && in_.bad()) throw InputError(name_ + ": read error");
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

std::size_t StandardInput::Read(char* buffer, std::size_t capacity) {
  for (;;) {
#ifdef _WIN32
    // _read returns an int, so the count is capped at 0x40000000 to keep the result positive.
    const int got = _read(0, buffer, static_cast<unsigned>(capacity > 0x40000000u ? 0x40000000u : capacity));
#else
    const ssize_t got = read(0, buffer, capacity);
#endif
    if (got >= 0) return static_cast<std::size_t>(got);
    // A signal came before any data was read; nothing was lost, so try again.
    if (errno == EINTR) continue;
    throw InputError(std::string("stdin: read error: ") + std::strerror(errno));
  }
}

}  // namespace lexiprobe::text
