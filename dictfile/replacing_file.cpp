/*
 * Writes a file's new contents under a temporary name in the same folder, then renames it over the
 * target. The constructor follows links, refuses what is not a regular file, clears leftovers of
 * ended processes and opens the temporary file. Commit closes and renames; without it the
 * destructor deletes the temporary file and the target stays as it was. Errors name the path as
 * the caller gave it, while the work is done on the resolved one.
 */
#include "dictfile/replacing_file.h"

#include <cerrno>
#include <chrono>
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
#include <signal.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace lexiprobe::dictfile {

namespace {

// A temporary file left this long by a process that is gone is a leftover.
constexpr auto kLeftoverAge = std::chrono::minutes(1);

unsigned long ProcessNumber() {
#ifdef _WIN32
  return ::GetCurrentProcessId();
#else
  return static_cast<unsigned long>(::getpid());
#endif
}

// True only when the system says there is no such process. Being refused access counts as still
// running, so another user's temporary file is kept.
bool ProcessEnded(unsigned long number) {
#ifdef _WIN32
  const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(number));
  if (process != nullptr) {
    DWORD code = 0;
    const bool running = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return !running;
  }
  return ::GetLastError() == ERROR_INVALID_PARAMETER;
#else
  // Signal 0 delivers nothing and only tests whether the process exists.
  return ::kill(static_cast<pid_t>(number), 0) != 0 && errno == ESRCH;
#endif
}

// "NAME.tmp<process>-<random>": the process that wrote it, or 0.
unsigned long WriterOf(const std::string& entry, const std::string& prefix) {
  // For the prefix "a.dic.tmp", "a.dic.tmp4711-52" gives 4711, while "a.dic.tmp4711" and
  // "a.dic.tmp4711-x" give 0 and are left alone.
  if (entry.compare(0, prefix.size(), prefix) != 0) return 0;
  std::size_t at = prefix.size();
  unsigned long number = 0;
  const std::size_t digits = at;
  while (at < entry.size() && entry[at] >= '0' && entry[at] <= '9' && at - digits < 10) {
    number = number * 10 + static_cast<unsigned long>(entry[at++] - '0');
  }
  if (at == digits || at >= entry.size() || entry[at] != '-') return 0;
  for (++at; at < entry.size(); ++at) {
    if (entry[at] < '0' || entry[at] > '9') return 0;
  }
  return number;
}

void RemoveLeftovers(const fs::path& target) {
  const std::string prefix = text::Utf8FromPath(target.filename()) + ".tmp";
  const auto now = fs::file_time_type::clock::now();
  std::error_code error;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const unsigned long writer = WriterOf(text::Utf8FromPath(it->path().filename()), prefix);
    // A running writer may still be filling its file, and this process may have another
    // replacement of the same target open.
    if (writer == 0 || writer == ProcessNumber() || !ProcessEnded(writer)) continue;
    std::error_code ignored;
    const auto written = fs::last_write_time(it->path(), ignored);
    if (!ignored && now - written >= kLeftoverAge) fs::remove(it->path(), ignored);
  }
}

// Creates the file only if it does not exist: never takes over one that
// someone else just made.
std::FILE* OpenNew(const std::string& path, int mode) {
#ifdef _WIN32
  static_cast<void>(mode);
  const int fd =
      ::_wopen(text::PathFromUtf8(path).c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  return fd < 0 ? nullptr : ::_fdopen(fd, "wb");
#else
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  // Not through open's mode, which the umask would narrow.
  if (mode >= 0 && ::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
    // Closing and unlinking may change errno, which the constructor reads to word its error.
    const int error = errno;
    ::close(fd);
    ::unlink(path.c_str());
    errno = error;
    return nullptr;
  }
  return ::fdopen(fd, "wb");
#endif
}

}  // namespace

std::string ReplacingFile::FinalTarget(const std::string& path) {
  fs::path file = text::PathFromUtf8(path);
  std::error_code error;
  // The limit ends a loop of links. A relative link counts from the folder of the link itself:
  // /a/x pointing to ../b/y becomes /a/../b/y.
  for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(file, error)); ++hop) {
    const fs::path next = fs::read_symlink(file, error);
    if (error) break;
    file = next.is_absolute() ? next : file.parent_path() / next;
  }
  return text::Utf8FromPath(file);
}

namespace {

// The target's status; throws when it is there and not a regular file.
fs::file_status ReplaceableStatus(const std::string& shown, const fs::path& file) {
  std::error_code error;
  // A missing target is no error: its status says not found, and both checks let it through.
  const fs::file_status status = fs::status(file, error);
  if (status.type() == fs::file_type::directory) throw text::InputError(shown + ": is a directory");
  if (fs::exists(status) && status.type() != fs::file_type::regular) {
    throw text::InputError(shown + ": not a regular file (a device, FIFO or socket): not replaced");
  }
  return status;
}

}  // namespace

// Makes the constructor's check on the target without creating or removing anything, so a caller
// can fail before doing long work.
void ReplacingFile::CheckReplaceable(const std::string& path) {
  ReplaceableStatus(path, text::PathFromUtf8(FinalTarget(path)));
}

ReplacingFile::ReplacingFile(std::string target, NewFile newFile)
    : shown_(std::move(target)), target_(FinalTarget(shown_)) {
  const fs::path file = text::PathFromUtf8(target_);
  const fs::file_status status = ReplaceableStatus(shown_, file);
  // -1 leaves the mode to the umask. An existing target's permissions win over newFile: a file of
  // mode 0640 is replaced by one of mode 0640.
  int mode = newFile == NewFile::kOwnerOnly ? 0600 : -1;
  if (fs::exists(status)) mode = static_cast<int>(status.permissions() & fs::perms::mask);
  RemoveLeftovers(file);

  std::random_device random;
  int lastError = 0;
  // Only a name already taken is worth another random number; any other error, such as a folder
  // without write permission, would come back each time.
  for (int attempt = 0; attempt < 16 && file_ == nullptr; ++attempt) {
    temporary_ = target_ + ".tmp" + std::to_string(ProcessNumber()) + "-" + std::to_string(random() % 1000000);
    file_ = OpenNew(temporary_, mode);
    // Read at once, before another call can change errno.
    lastError = errno;
    if (file_ == nullptr && lastError != EEXIST) break;
  }
  if (file_ == nullptr)
    throw text::InputError(shown_ + ": cannot create a file beside it: " + std::strerror(lastError));
  removedOnSignal_ = std::make_unique<RemovedOnSignal>(temporary_);
}

// Also covers a file closed but not committed: file_ is null by then, and only the removal is left
// to do.
ReplacingFile::~ReplacingFile() {
  if (committed_) return;
  if (file_ != nullptr) std::fclose(file_);
  std::error_code ignored;
  fs::remove(text::PathFromUtf8(temporary_), ignored);
}

std::string ReplacingFile::WriteFailure(int code) const {
  return shown_ + ": write failed: " + (code != 0 ? std::strerror(code) : "unknown reason");
}

void ReplacingFile::Close() {
  if (closed_) return;
  closed_ = true;
  // Cleared so that a stale value is not reported as the reason. The first error is kept, and
  // fclose runs even after a failed flush, since it releases the stream.
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
  int error = errno;
  const int closeResult = std::fclose(file_);
  if (error == 0) error = errno;
  file_ = nullptr;
  if (!flushed || closeResult != 0) throw text::InputError(WriteFailure(error));
}

void ReplacingFile::Commit() {
  // Buffered data must have reached the file before it takes the target's name; a failed write
  // throws here and leaves the old target in place.
  Close();
  std::error_code renamed;
  // Both names lie in one folder, so this is a rename and not a copy. If it fails, committed_
  // stays false and the destructor removes the temporary file.
  fs::rename(text::PathFromUtf8(temporary_), text::PathFromUtf8(target_), renamed);
  if (renamed) throw text::InputError(shown_ + ": cannot replace: " + renamed.message());
  committed_ = true;
  // The temporary name no longer exists, so a signal has nothing left to remove.
  removedOnSignal_.reset();
}

}  // namespace lexiprobe::dictfile
