#include "minihost/watched_file.h"

#include <chrono>
#include <utility>

#include "minihost/host_codes.h"

namespace lexiprobe::minihost {

namespace {

// FNV-1a, 64 bits: cheap, and a rewrite that keeps it is no accident.
constexpr std::uint64_t kDigestStart = 14695981039346656037ull;
constexpr std::uint64_t kDigestPrime = 1099511628211ull;

std::uint64_t Digest(std::uint64_t digest, const unsigned char* bytes, std::uint32_t count) {
  for (std::uint32_t i = 0; i < count; ++i) digest = (digest ^ bytes[i]) * kDigestPrime;
  return digest;
}

}  // namespace

std::int64_t WallClockNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

WatchedFile::WatchedFile(std::unique_ptr<ReadOnlyFile> file, std::int64_t openedAt)
    : file_(std::move(file)),
      openingDigest_(kDigestStart),
      statusChanged_(file_->stampAtOpen().statusChanged),
      // Any write after the opening gets a later time stamp once the
      // opening itself is a grain past the last write.
      timesSettled_(openedAt - file_->stampAtOpen().modified >= kTimeStampGrain) {}

void WatchedFile::NoteOpeningRead(std::uint64_t offset, const void* bytes, std::uint32_t count) {
  if (offset != openingBytes_) return;
  openingDigest_ = Digest(openingDigest_, static_cast<const unsigned char*>(bytes), count);
  openingBytes_ += count;
}

bool WatchedFile::Changed() {
  platform::FileStamp held;
  if (!file_->CurrentStamp(&held)) return true;
  const platform::FileStamp& opened = file_->stampAtOpen();
  if (!held.SameFile(opened) || held.size != opened.size || held.modified != opened.modified) return true;
  // A path that names nothing now leaves the file held as it was: it can
  // still be read whole. A path that names another file cannot.
  platform::FileStamp named;
  if (platform::StampOfPath(file_->path(), &named) && !named.SameFile(held)) return true;
  // The status changes with a write, but also when the file is deleted or
  // its mode changed, and a write can set the modification time back: the
  // bytes decide.
  const bool statusMoved = held.statusChanged != statusChanged_;
  if (timesSettled_ && !statusMoved) return false;

  const std::int64_t now = WallClockNanoseconds();
  std::uint64_t digest = kDigestStart;
  unsigned char chunk[4096];
  for (std::uint64_t at = 0; at < openingBytes_;) {
    const std::uint64_t left = openingBytes_ - at;
    const std::uint32_t count = left < sizeof chunk ? static_cast<std::uint32_t>(left) : sizeof chunk;
    if (file_->Read(at, chunk, count) != kOk) return true;
    digest = Digest(digest, chunk, count);
    at += count;
  }
  if (digest != openingDigest_) return true;
  statusChanged_ = held.statusChanged;
  // The bytes were as opened at a moment a grain past the last write: a
  // write after it would have moved the time stamp.
  if (now - held.modified >= kTimeStampGrain) timesSettled_ = true;
  return false;
}

}  // namespace lexiprobe::minihost
