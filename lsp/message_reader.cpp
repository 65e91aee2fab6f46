/*
 * Cuts a byte stream into message bodies, each preceded by headers with a Content-Length. Next
 * looks for the blank line that ends the headers, reads the length and then waits for that many
 * bytes, calling Fill whenever the buffer runs short. `pending_` holds the bytes read and `start_`
 * marks the first one not yet consumed; Discard moves that mark. Bad input is consumed and
 * reported as kSkipped with a problem text, so the caller can go on calling Next until it gets
 * kEnd.
 */
#include "lsp/message_reader.h"

#include <algorithm>
#include <cctype>

namespace lexiprobe::lsp {

namespace {

constexpr std::size_t kChunk = 64 * 1024;
// No client sends headers anywhere near this long: past it the bytes are
// not a header, and keeping them would let memory grow without end.
constexpr std::size_t kMaxHeader = 64 * 1024;
constexpr char kHeaderEnd[] = "\r\n\r\n";

// Only `text` is lowered, so `prefix` has to be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// The length a "Content-Length: N" line gives; false for any other line.
bool ContentLength(std::string_view line, std::size_t& length) {
  constexpr std::string_view kName = "content-length:";
  if (!StartsWithNoCase(line, kName)) return false;
  line.remove_prefix(kName.size());
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty() || line.size() > 15) return false;  // 15 digits fit any size_t we accept
  std::size_t value = 0;
  for (char c : line) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  length = value;
  return true;
}

// Where a "Content-Length:" starts a line of `block` after its first byte.
std::size_t LaterHeader(std::string_view block) {
  // Starts at 1 so that skipping to the result always consumes something. It matches at any byte:
  // in `junkContent-Length: 5` it returns 4, and the next call begins at the header.
  for (std::size_t at = 1; at < block.size(); ++at) {
    if (StartsWithNoCase(block.substr(at), "content-length:")) return at;
  }
  return std::string_view::npos;
}

}  // namespace

bool MessageReader::Fill() {
  if (ended_) return false;
  // Consumed bytes are dropped only when they are over 64 KB and more than half the buffer, so the
  // move costs less than what was consumed.
  if (start_ > kChunk && start_ * 2 > pending_.size()) {
    pending_.erase(0, start_);
    start_ = 0;
  }
  const std::size_t old = pending_.size();
  pending_.resize(old + kChunk);
  const std::size_t got = in_.Read(&pending_[old], kChunk);
  pending_.resize(old + got);
  // A read of nothing is final: later calls return false without reading again.
  if (got == 0) ended_ = true;
  return got > 0;
}

void MessageReader::Discard(std::size_t count) {
  start_ += count;
  if (start_ >= pending_.size()) {
    pending_.clear();
    start_ = 0;
  }
}

MessageReader::Outcome MessageReader::Next(std::string& body, std::string& problem) {
  std::size_t headerEnd;
  for (;;) {
    headerEnd = pending_.find(kHeaderEnd, start_);
    if (headerEnd != std::string::npos) break;
    const std::size_t unread = pending_.size() - start_;
    if (unread > kMaxHeader) {
      // Keep the last bytes: they may begin the header end.
      Discard(unread - 3);
      problem = "skipped more than 64 KB that hold no message header";
      return Outcome::kSkipped;
    }
    if (!Fill()) {
      // Stray line ends or spaces after the last message count as a normal end.
      const bool blank = std::all_of(pending_.begin() + static_cast<std::ptrdiff_t>(start_), pending_.end(),
                                     [](char c) { return c == '\r' || c == '\n' || c == ' '; });
      Discard(unread);
      if (blank) return Outcome::kEnd;
      problem = "the input ended inside a message header";
      return Outcome::kSkipped;
    }
  }
  const std::string_view block(pending_.data() + start_, headerEnd - start_);
  std::size_t length = 0;
  bool found = false;
  for (std::size_t at = 0; at <= block.size();) {
    std::size_t end = block.find("\r\n", at);
    if (end == std::string_view::npos) end = block.size();
    if (ContentLength(block.substr(at, end - at), length)) found = true;
    at = end + 2;
  }
  if (!found) {
    const std::size_t later = LaterHeader(block);
    if (later != std::string_view::npos) {
      Discard(later);
      problem = "skipped " + std::to_string(later) + " bytes that are not a message";
    } else {
      Discard(block.size() + 4);
      problem = "skipped a message header without a Content-Length";
    }
    return Outcome::kSkipped;
  }
  // `block` points into `pending_`, which this call may clear, so it must not be read from here
  // on.
  Discard(block.size() + 4);

  if (length > maxBody_) {
    std::size_t left = length;
    for (;;) {
      // The oversized body is dropped piece by piece as it arrives and is never held whole. The
      // next message then starts in the right place.
      const std::size_t here = std::min(left, pending_.size() - start_);
      Discard(here);
      left -= here;
      if (left == 0 || !Fill()) break;
    }
    problem = "skipped a message of " + std::to_string(length) + " bytes, more than the " + std::to_string(maxBody_) +
              " taken";
    return Outcome::kSkipped;
  }
  while (pending_.size() - start_ < length) {
    if (!Fill()) {
      Discard(pending_.size() - start_);
      problem = "the input ended inside a message of " + std::to_string(length) + " bytes";
      return Outcome::kSkipped;
    }
  }
  // Copied out before Discard, which may clear the buffer. `body` is left untouched by the other
  // outcomes.
  body.assign(pending_, start_, length);
  Discard(length);
  return Outcome::kMessage;
}

}  // namespace lexiprobe::lsp
