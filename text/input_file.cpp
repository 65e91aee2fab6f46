/*
 * Opens a file for binary reading after checking what kind it is, and reports a refusal as an
 * InputError that starts with the path.
 */
#include "text/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "text/input_error.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::text {

void OpenInputFile(const std::string& path, std::ifstream& in, InputKind kind) {
  const fs::path file = PathFromUtf8(path);
  std::error_code error;
  // A missing file does not throw here; it goes on to the open, whose errno gives the reason.
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::directory) throw InputError(path + ": is a directory");
  // Looked at before opening: opening a FIFO waits for a writer.
  if (kind == InputKind::kRegularFile && fs::exists(status) && status.type() != fs::file_type::regular) {
    throw InputError(path + ": not a regular file (a FIFO, socket or device)");
  }
  // Cleared so that an older error is not reported for this open.
  errno = 0;
  in.open(file, std::ios::binary);
  if (!in) {
    throw InputError(path + ": cannot open: " + (errno != 0 ? std::strerror(errno) : "cannot be read"));
  }
}

}  // namespace lexiprobe::text
