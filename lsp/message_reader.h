#pragma once

#include <cstddef>
#include <string>

#include "text/byte_source.h"

namespace lexiprobe::lsp {

// The messages of a JSON-RPC stream framed as the language server protocol
// frames them: header lines ("Content-Length: N", others ignored), an empty
// line, then N bytes of body. What does not frame is told and skipped, so
// that the messages after it still arrive: a header block without a length
// is dropped (from a "Content-Length:" inside it, when there is one, reading
// starts again), and a body longer than the limit is read past unseen.
class MessageReader {
 public:
  enum class Outcome { kMessage, kSkipped, kEnd };

  // Bodies over `maxBody` bytes are skipped.
  explicit MessageReader(text::ByteSource& in, std::size_t maxBody = std::size_t{1} << 30)
      : in_(in), maxBody_(maxBody) {}

  // kMessage: `body` holds the next message's bytes. kSkipped: `problem`
  // says what was dropped. kEnd: the input ended (a message cut short by
  // the end is dropped, and told as kSkipped first).
  Outcome Next(std::string& body, std::string& problem);

 private:
  bool Fill();  // more input into pending_; false at the end
  void Discard(std::size_t count);

  text::ByteSource& in_;
  std::size_t maxBody_;
  std::string pending_;
  std::size_t start_ = 0;  // of the unread part of pending_
  bool ended_ = false;
};

}  // namespace lexiprobe::lsp
