#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace lexiprobe::checking {

// Answers on their way out: gathered and written a block at a time, and
// whenever the reader is about to wait for input (Flush), so a client that
// sends one line gets its answer while a file streams through at speed.
class OutputBuffer {
 public:
  static constexpr std::size_t kBlock = 64 * 1024;

  // `file` null: kept in memory only (tests read text()).
  explicit OutputBuffer(std::FILE* file) : file_(file) { text_.reserve(kBlock + 256); }
  ~OutputBuffer();

  void Append(std::string_view bytes) {
    text_.append(bytes.data(), bytes.size());
    if (text_.size() >= kBlock) Write();
  }
  void Append(char c) {
    text_.push_back(c);
    if (text_.size() >= kBlock) Write();
  }
  void AppendNumber(std::size_t value);
  // Writes what is gathered and flushes the file. Throws InputError when
  // the file takes it no longer.
  void Flush();

  const std::string& text() const { return text_; }

 private:
  void Write();

  std::FILE* file_;
  std::string text_;
};

}  // namespace lexiprobe::checking
