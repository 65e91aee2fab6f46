#pragma once

#include <cstddef>
#include <istream>

namespace lexiprobe::text {

// Where text comes from, a block at a time.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to `capacity` bytes; 0 only at the end of input. Throws InputError
  // when reading fails.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
};

// A stream read in blocks (files, and strings in tests).
class StreamSource : public ByteSource {
 public:
  StreamSource(std::istream& in, std::string name) : in_(in), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  std::istream& in_;
  std::string name_;
};

// Standard input, read as it arrives: a client that sends one line and
// waits for its answer gets it, where a stream would wait to fill a block.
class StandardInput : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t capacity) override;
};

}  // namespace lexiprobe::text
