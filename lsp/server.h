#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "checking/checking_session.h"
#include "lsp/checked_lines.h"
#include "lsp/dictionary_sessions.h"
#include "lsp/position_encoding.h"
#include "lsp/settings.h"
#include "lsp/text_document.h"

namespace lexiprobe::lsp {

// The language server: JSON-RPC messages in (one body at a time), messages
// out through `send` (bodies; the caller frames them). Every message gets
// what the protocol says, whatever it holds: a request its result or an
// error, a notification nothing or a log message; nothing throws out.
class Server {
 public:
  using Send = std::function<void(const std::string& body)>;

  // `defaults`: the dictionaries and personal list of the command line,
  // which the client's settings may replace.
  Server(checking::CheckingSession::Options defaults, Send send);
  ~Server();

  void Handle(std::string_view body);
  // A message the framing dropped: told to the client's log.
  void Skipped(const std::string& problem);

  bool exited() const { return exited_; }
  // 0 after shutdown then exit, 1 for an exit without shutdown.
  int exitCode() const { return shutDown_ ? 0 : 1; }

  // The encoding agreed at initialize.
  PositionEncoding encoding() const { return encoding_; }

 private:
  struct OpenDocument;
  class RequestError;

  nlohmann::json Request(const std::string& method, const nlohmann::json& params);
  void Notification(const std::string& method, const nlohmann::json& params);

  nlohmann::json Initialize(const nlohmann::json& params);
  // Applies the client's settings; false when they change nothing (editors
  // send the same settings again and again).
  bool Configure(const nlohmann::json& options);
  void Open(const nlohmann::json& params);
  void Change(const nlohmann::json& params);
  void Close(const nlohmann::json& params);
  nlohmann::json CodeActions(const nlohmann::json& params);
  nlohmann::json ExecuteCommand(const nlohmann::json& params);

  // Checks a document whole (after open, settings or words taken) or after
  // an edit, then publishes its diagnostics.
  void CheckWhole(const std::string& uri, OpenDocument& document);
  void Publish(const std::string& uri, const OpenDocument& document);
  void RecheckAll();
  CheckedLines::Judge JudgeFor(OpenDocument& document);
  OpenDocument& Find(const nlohmann::json& textDocument);
  nlohmann::json Range(const OpenDocument& document, std::size_t line, const Misspelling& word) const;

  void Reply(const nlohmann::json& id, nlohmann::json result);
  void ReplyError(const nlohmann::json& id, int code, const std::string& message);
  void Notify(const char* method, nlohmann::json params);
  void Log(int type, const std::string& message);
  void Show(int type, const std::string& message);

  checking::CheckingSession::Options defaults_;
  Send send_;
  bool initialized_ = false;
  bool shutDown_ = false;
  bool exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  Settings settings_;
  std::unique_ptr<DictionarySessions> sessions_;
  std::map<std::string, std::unique_ptr<OpenDocument>> documents_;
  std::string lastFailure_;  // the dictionary problem last shown, shown once
};

}  // namespace lexiprobe::lsp
