#pragma once

#include <istream>
#include <streambuf>
#include <string>

namespace lexiprobe::testing {

// Input that never ends, as /dev/zero gives it: `pattern` over and over,
// and like it seekable (every place is the start). A reader that does not
// bound what it takes hangs or fills memory on it.
class EndlessStream : public std::istream {
 public:
  explicit EndlessStream(std::string pattern) : std::istream(&buffer_), buffer_(std::move(pattern)) {}

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::string pattern) : block_(pattern) {
      while (block_.size() < 4096) block_ += pattern;
    }

   protected:
    int_type underflow() override {
      Start();
      return traits_type::to_int_type(block_[0]);
    }

    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return Start(); }
    pos_type seekpos(pos_type, std::ios_base::openmode) override { return Start(); }

   private:
    pos_type Start() {
      setg(block_.data(), block_.data(), block_.data() + block_.size());
      return pos_type(0);
    }
    std::string block_;
  };
  Buffer buffer_;
};

}  // namespace lexiprobe::testing
