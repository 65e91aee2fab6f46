/*
 * Drives a language server process over framed JSON-RPC. Everything sent goes through SendRaw, and
 * every message read comes through Receive. Since notifications can arrive while a response is
 * awaited, the waiting methods put what they pass over in `kept_`, and Notification searches that
 * before it reads more. Initialize comes first in a normal session and ShutDown last.
 */
#include "tests/lsp/lsp_client.h"

#include <cstdlib>

namespace lexiprobe::lsp_test {

using nlohmann::json;

std::string Framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

LspClient::LspClient(const std::vector<std::string>& args, const std::vector<std::string>& environment)
    : process_(args, environment) {}

void LspClient::Send(const json& message) { SendRaw(Framed(message.dump())); }

void LspClient::SendRaw(const std::string& bytes) { process_.SendBytes(bytes); }

bool LspClient::Receive(json& message, int timeoutMs) {
  std::size_t length = 0;
  bool sawLength = false;
  for (;;) {
    std::string line;
    if (!process_.ReadLine(line, timeoutMs)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) break;
    if (line.rfind("Content-Length: ", 0) == 0) {
      length = std::strtoul(line.c_str() + 16, nullptr, 10);
      sawLength = true;
    }
  }
  std::string body;
  if (!sawLength || !process_.ReadBytes(length, body, timeoutMs)) return false;
  // Exceptions are off, so a body that is not JSON gives a discarded value and Receive returns
  // false.
  message = json::parse(body, nullptr, false);
  return !message.is_discarded();
}

void LspClient::Notify(const std::string& method, const json& params) {
  Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
}

// Reads new messages only and does not search `kept_`, so responses have to be waited for in the
// order they arrive. Gives null when Receive fails.
json LspClient::Response(const json& id) {
  json message;
  while (Receive(message)) {
    // A request from the server can have the same id, but it has a `method`, which a response does
    // not.
    if (message.contains("id") && message["id"] == id && !message.contains("method")) return message;
    kept_.push_back(std::move(message));
  }
  return nullptr;
}

json LspClient::Request(const std::string& method, const json& params) {
  const int id = nextId_++;
  Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
  return Response(id);
}

json LspClient::Notification(const std::string& method) {
  for (auto it = kept_.begin(); it != kept_.end(); ++it) {
    if (it->value("method", "") == method) {
      // Copied out first, because erase destroys the message.
      json params = (*it)["params"];
      kept_.erase(it);
      return params;
    }
  }
  json message;
  while (Receive(message)) {
    if (message.value("method", "") == method) return message["params"];
    kept_.push_back(std::move(message));
  }
  return nullptr;
}

json LspClient::Initialize(const json& capabilities, const json& options) {
  json params = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", capabilities}};
  if (!options.is_null()) params["initializationOptions"] = options;
  json response = Request("initialize", params);
  Notify("initialized");
  return response;
}

json LspClient::Open(const std::string& uri, const std::string& languageId, const std::string& text) {
  Notify("textDocument/didOpen",
         {{"textDocument", {{"uri", uri}, {"languageId", languageId}, {"version", 1}, {"text", text}}}});
  // Takes the oldest list not yet taken, whatever its document, so earlier ones have to be read
  // before Open.
  return Notification("textDocument/publishDiagnostics");
}

int LspClient::ShutDown() {
  Request("shutdown");
  Notify("exit");
  return process_.Finish();
}

}  // namespace lexiprobe::lsp_test
