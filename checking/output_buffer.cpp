/*
 * Moves gathered bytes to the file: Append calls Write once a block is full, Flush calls Write and
 * then flushes the stream, and the destructor writes the rest without reporting. With a null file
 * nothing is written and text_ keeps growing.
 */
#include "checking/output_buffer.h"

#include <charconv>

#include "text/input_error.h"

namespace lexiprobe::checking {

OutputBuffer::~OutputBuffer() {
  // What a failed write left is reported by whoever flushes last; nothing
  // may throw here.
  if (file_ != nullptr && !text_.empty()) std::fwrite(text_.data(), 1, text_.size(), file_);
}

void OutputBuffer::AppendNumber(std::size_t value) {
  // The largest 64-bit value has 20 digits, so 24 characters suffice.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void OutputBuffer::Write() {
  if (file_ == nullptr) return;
  const std::size_t written = std::fwrite(text_.data(), 1, text_.size(), file_);
  const bool complete = written == text_.size();
  // Cleared before the throw, so that the destructor does not write these bytes again.
  text_.clear();
  if (!complete) throw text::InputError("stdout: write failed");
}

void OutputBuffer::Flush() {
  if (file_ == nullptr) return;
  Write();
  if (std::fflush(file_) != 0) throw text::InputError("stdout: write failed");
}

}  // namespace lexiprobe::checking
