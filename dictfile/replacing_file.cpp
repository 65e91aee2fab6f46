#include "dictfile/replacing_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "text/input_error.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#endif

namespace lexiprobe::cli {

namespace {

// Creates the file only if it does not exist: never takes over one that
// someone else just made.
std::FILE* OpenNew(const std::string& path) {
#ifdef _WIN32
  const int fd = _open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  return fd < 0 ? nullptr : _fdopen(fd, "wb");
#else
  const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  return fd < 0 ? nullptr : fdopen(fd, "wb");
#endif
}

}  // namespace

ReplacingFile::ReplacingFile(std::string target) : target_(std::move(target)) {
  std::random_device random;
  int lastError = 0;
  for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
    temporary_ = target_ + ".tmp" + std::to_string(random() % 1000000);
    file_ = OpenNew(temporary_);
    lastError = errno;
    if (file_ == nullptr && lastError != EEXIST) break;
  }
  if (file_ == nullptr) throw InputError(target_ + ": cannot create a file beside it: " + std::strerror(lastError));
}

ReplacingFile::~ReplacingFile() {
  if (committed_) return;
  if (file_ != nullptr) std::fclose(file_);
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void ReplacingFile::Commit() {
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  const int closeResult = std::fclose(file_);
  file_ = nullptr;
  if (!flushed || closeResult != 0) throw InputError(temporary_ + ": write failed: " + std::strerror(errno));
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) throw InputError(target_ + ": cannot replace: " + error.message());
  committed_ = true;
}

}  // namespace lexiprobe::cli
