/*
 * Writes a dictionary into a newly created file that only this session should use, and deletes it
 * again. Both constructors go through Write, which picks the place, creates the file, has the
 * callback fill it and checks the close. Remove undoes whatever part of that was done, and serves
 * the failed constructor, the caller and the destructor alike.
 */
#include "checking/private_dictionary.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include "text/input_error.h"
#include "text/native_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::checking {

namespace {

constexpr char kFileName[] = "personal.lpd";

// Exclusive creation fails if the name exists, so a file already there is never opened or
// overwritten. Null means failure, with the reason in errno.
std::FILE* CreateOwnerOnly(const std::string& path) {
#ifdef _WIN32
  const int fd =
      ::_wopen(text::PathFromUtf8(path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  return fd < 0 ? nullptr : ::_fdopen(fd, "wb");
#else
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOFOLLOW, 0600);
  return fd < 0 ? nullptr : ::fdopen(fd, "wb");
#endif
}

}  // namespace

PrivateDictionary::PrivateDictionary(const dictfile::DictionaryWriter& writer)
    : PrivateDictionary([&](std::FILE* file) { return writer.Write(file); }) {}

PrivateDictionary::PrivateDictionary(const std::function<bool(std::FILE*)>& write) {
  try {
    Write(write);
  } catch (...) {
    // A constructor that throws gets no destructor call, so a half-written file and its folder
    // must be removed here.
    Remove();
    throw;
  }
}

void PrivateDictionary::Write(const std::function<bool(std::FILE*)>& write) {
  std::error_code error;
  const fs::path temporary = fs::temp_directory_path(error);
  if (error) throw text::InputError("no temporary folder for the personal list's dictionary: " + error.message());
#ifdef _WIN32
  // The temporary folder on Windows is the user's own.
  std::random_device random;
  std::FILE* file = nullptr;
  for (int attempt = 0; attempt < 16 && file == nullptr; ++attempt) {
    path_ = text::Utf8FromPath(temporary / ("lexiprobe-personal-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                            std::to_string(random() % 1000000) + ".lpd"));
    file = CreateOwnerOnly(path_);
    // Only a name already taken is worth another random number; other errors would meet the next
    // attempt too.
    if (file == nullptr && errno != EEXIST) break;
  }
#else
  std::string pattern = text::Utf8FromPath(temporary / "lexiprobe-XXXXXX");
  // mkdtemp replaces the X's in the buffer itself, so it needs a writable string.
  if (::mkdtemp(&pattern[0]) == nullptr) {
    throw text::InputError(text::Utf8FromPath(temporary) + ": cannot make a private folder: " + std::strerror(errno));
  }
  // Set only once the folder exists, so Remove does not touch a folder that was not made here.
  folder_ = pattern;
  folderOnSignal_ = std::make_unique<dictfile::RemovedOnSignal>(folder_, true);
  path_ = folder_ + "/" + kFileName;
  std::FILE* file = CreateOwnerOnly(path_);
#endif
  if (file == nullptr) throw text::InputError(path_ + ": cannot create: " + std::strerror(errno));
  fileOnSignal_ = std::make_unique<dictfile::RemovedOnSignal>(path_);
  errno = 0;
  const bool written = write(file);
  // Saved before fclose, which may change errno.
  const int writeError = errno;
  // fclose comes first in the condition so that the file is closed whatever the callback returned.
  // It also writes out buffered bytes, so a full disk may show only here.
  if (std::fclose(file) != 0 || !written) {
    const int code = writeError != 0 ? writeError : errno;
    throw text::InputError(path_ + ": write failed: " + (code != 0 ? std::strerror(code) : "unknown reason"));
  }
}

PrivateDictionary::~PrivateDictionary() { Remove(); }

void PrivateDictionary::Remove() {
  std::error_code ignored;
  // The file goes before the folder, since fs::remove deletes a directory only when it is empty.
  // Errors are ignored, so a second call from the destructor does no harm. The signal guards are
  // released last and still stand during the removal.
  if (!path_.empty()) fs::remove(text::PathFromUtf8(path_), ignored);
  if (!folder_.empty()) fs::remove(text::PathFromUtf8(folder_), ignored);
  fileOnSignal_.reset();
  folderOnSignal_.reset();
}

}  // namespace lexiprobe::checking
