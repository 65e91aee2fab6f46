#pragma once

#include <deque>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/cli/program_runner.h"

namespace lexiprobe::lsp_test {

// `lexiprobe lsp` started as an editor starts it, spoken to in framed
// JSON-RPC messages (or in any bytes at all).
class LspClient {
 public:
  explicit LspClient(const std::vector<std::string>& args = {"lsp"}, const std::vector<std::string>& environment = {});

  void Send(const nlohmann::json& message);
  void SendRaw(const std::string& bytes);
  // The next message the server sends, as it comes; false when none comes
  // within `timeoutMs` or the output ends or is not framed.
  bool Receive(nlohmann::json& message, int timeoutMs = 10000);

  // A request with the next id; its response (the notifications that come
  // before it are kept for Notification).
  nlohmann::json Request(const std::string& method, const nlohmann::json& params = nlohmann::json::object());
  void Notify(const std::string& method, const nlohmann::json& params = nlohmann::json::object());
  // The next notification of `method`'s params (kept or new); null on timeout.
  nlohmann::json Notification(const std::string& method);
  // The response to request `id`, skipping (and keeping) notifications.
  nlohmann::json Response(const nlohmann::json& id);

  // initialize (with the given capabilities and options) and initialized.
  nlohmann::json Initialize(const nlohmann::json& capabilities = nlohmann::json::object(),
                            const nlohmann::json& options = nullptr);
  // Opens a document; its first diagnostics.
  nlohmann::json Open(const std::string& uri, const std::string& languageId, const std::string& text);
  // shutdown, exit and the exit code.
  int ShutDown();

  cli_test::Conversation& process() { return process_; }

 private:
  cli_test::Conversation process_;
  int nextId_ = 1;
  std::deque<nlohmann::json> kept_;
};

// "Content-Length: N\r\n\r\n" and the body.
std::string Framed(const std::string& body);

}  // namespace lexiprobe::lsp_test
