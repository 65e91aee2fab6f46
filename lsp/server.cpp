/*
 * Answers a language client's JSON-RPC messages with spelling diagnostics and quick fixes. Handle
 * parses a body and passes it to Request, whose result or exception becomes the reply, or to
 * Notification, whose failures are only logged. Opening, editing or reconfiguring changes the
 * entries of documents_, checks their words through a dictionary session and ends in Publish. The
 * initialize request has to come first: it settles the position encoding and, through Configure,
 * creates sessions_, which the later handlers use without testing it.
 */
#include "lsp/server.h"

#include <stdexcept>
#include <utility>

#include "lsp/published_diagnostics.h"
#include "text/input_error.h"
#include "text/utf8.h"

namespace lexiprobe::lsp {

using nlohmann::json;

namespace {

// JSON-RPC's and the protocol's error codes.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kInternalError = -32603;
constexpr int kServerNotInitialized = -32002;
constexpr int kRequestFailed = -32803;

constexpr int kMessageError = 1;
constexpr int kMessageWarning = 2;

constexpr const char* kAddCommand = "lexiprobe.addToPersonalList";
constexpr const char* kAcceptCommand = "lexiprobe.acceptWord";
constexpr std::size_t kMaxSuggestions = 5;

std::string Utf8(const std::u32string& word) {
  std::string out;
  for (char32_t c : word) text::AppendUtf8(c, out);
  return out;
}

// The document text as JSON holds it: a string, or the request is invalid.
const std::string& StringAt(const json& object, const char* key) {
  // The key is tested before it is read, because operator[] on a const json must not be given a
  // missing key. The json exception thrown here reaches Handle, which answers a request with
  // kInvalidParams and logs it for a notification. The returned reference points into `object` and
  // lives no longer than it.
  if (!object.is_object() || !object.contains(key) || !object[key].is_string()) {
    throw json::type_error::create(302, std::string("'") + key + "' must be a string", nullptr);
  }
  return object[key].get_ref<const std::string&>();
}

// A missing or non-numeric member throws a json exception, which Handle reports like any other
// malformed parameter.
Position PositionAt(const json& position) {
  return {position.at("line").get<std::size_t>(), position.at("character").get<std::size_t>()};
}

json JsonPosition(std::size_t line, std::size_t character) { return {{"line", line}, {"character", character}}; }

}  // namespace

// A request answered with an error.
class Server::RequestError : public std::runtime_error {
 public:
  // The code travels with the message, so that Handle can put both into the error reply.
  RequestError(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};

// One open document with the results of its last check. `checked` refers to `text` by line and
// byte offset, so whatever changes the text has to update or recheck `checked` before anything is
// published.
struct Server::OpenDocument {
  OpenDocument(const std::string& languageId, std::string_view text, ProseOptions options)
      : text(languageId, text), checked(DialectOf(languageId), options) {}
  TextDocument text;
  CheckedLines checked;
  json version;
  // Not owned: it points to a session obtained from sessions_, so it has to be reset whenever
  // sessions_ is replaced, as Configure does.
  checking::CheckingSession* session = nullptr;  // none when its dictionaries could not be opened
};

Server::Server(checking::CheckingSession::Options defaults, Send send)
    : defaults_(std::move(defaults)), send_(std::move(send)) {
  // The settings start from the defaults, so that options the client leaves out keep the values
  // the server was started with.
  settings_.dictionaries = defaults_.dictionaries;
  settings_.personalList = defaults_.personalList;
}

// Defined here because destroying documents_ needs the complete OpenDocument, which only this file
// has.
Server::~Server() = default;

// The replace handler puts U+FFFD in place of invalid UTF-8; with the default handler, dump would
// throw and the client would get no reply.
void Server::Reply(const json& id, json result) {
  send_(json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}.dump(-1, ' ', false,
                                                                                 json::error_handler_t::replace));
}

void Server::ReplyError(const json& id, int code, const std::string& message) {
  send_(json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}.dump(
      -1, ' ', false, json::error_handler_t::replace));
}

void Server::Notify(const char* method, json params) {
  send_(json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}}.dump(
      -1, ' ', false, json::error_handler_t::replace));
}

void Server::Log(int type, const std::string& message) {
  Notify("window/logMessage", {{"type", type}, {"message", "lexiprobe: " + message}});
}

void Server::Show(int type, const std::string& message) {
  Notify("window/showMessage", {{"type", type}, {"message", "lexiprobe: " + message}});
}

void Server::Skipped(const std::string& problem) { Log(kMessageError, problem); }

// Takes one message body and decides whether it is a request, a notification or a response. An id
// makes it a request, which gets a result or an error; a message with a method but no id is a
// notification and gets no reply, even when it fails.
void Server::Handle(std::string_view body) {
  // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
  json message = json::parse(body.begin(), body.end(), nullptr, false);
  if (message.is_discarded()) {
    ReplyError(nullptr, kParseError, "the message is not JSON");
    return;
  }
  if (!message.is_object()) {
    ReplyError(nullptr, kInvalidRequest, "a message must be a JSON object");
    return;
  }
  const bool isRequest = message.contains("id");
  json id = isRequest ? message["id"] : json();
  // A null or fractional id is refused too. The error then carries a null id, since there is no
  // usable one to send back.
  if (isRequest && !id.is_string() && !id.is_number_integer()) {
    ReplyError(nullptr, kInvalidRequest, "a request's id must be a number or a string");
    return;
  }
  if (!message.contains("method")) {
    // A response to a request of ours (none waits for one), or nothing.
    if (!message.contains("result") && !message.contains("error")) {
      ReplyError(isRequest ? id : json(), kInvalidRequest, "a message without a method");
    }
    return;
  }
  if (!message["method"].is_string()) {
    if (isRequest) ReplyError(id, kInvalidRequest, "the method must be a string");
    return;
  }
  const std::string method = message["method"].get<std::string>();
  // Absent params become an empty object, so handlers can call contains and at without a null
  // check.
  const json params = message.contains("params") ? message["params"] : json::object();
  if (!isRequest) {
    try {
      Notification(method, params);
    } catch (const std::exception& error) {
      Log(kMessageError, method + ": " + error.what());
    }
    return;
  }
  // The order of the handlers matters: RequestError and json::exception both derive from
  // std::exception, so the general case has to come last or it would turn their codes into
  // kInternalError.
  try {
    Reply(id, Request(method, params));
  } catch (const RequestError& error) {
    ReplyError(id, error.code, error.what());
  } catch (const json::exception& error) {
    ReplyError(id, kInvalidParams, method + ": " + error.what());
  } catch (const std::exception& error) {
    ReplyError(id, kInternalError, method + ": " + error.what());
  }
}

// Returns the result for the reply and reports failure by throwing. The checks run in order:
// initialize is accepted once, everything else needs it first, and after shutdown every request is
// refused, a second shutdown included.
json Server::Request(const std::string& method, const json& params) {
  if (method == "initialize") {
    if (initialized_) throw RequestError(kInvalidRequest, "initialize came twice");
    return Initialize(params);
  }
  if (!initialized_) throw RequestError(kServerNotInitialized, method + " before initialize");
  if (shutDown_) throw RequestError(kInvalidRequest, method + " after shutdown");
  if (method == "shutdown") {
    shutDown_ = true;
    return nullptr;
  }
  if (method == "textDocument/codeAction") return CodeActions(params);
  if (method == "workspace/executeCommand") return ExecuteCommand(params);
  throw RequestError(kMethodNotFound, "no method " + method);
}

void Server::Notification(const std::string& method, const json& params) {
  // Tested before the state check below, so that exit is honoured even without initialize or after
  // shutdown.
  if (method == "exit") {
    exited_ = true;
    return;
  }
  // Before initialize and after shutdown notifications are dropped.
  if (!initialized_ || shutDown_) return;
  if (method == "textDocument/didOpen") {
    Open(params);
  } else if (method == "textDocument/didChange") {
    Change(params);
  } else if (method == "textDocument/didClose") {
    Close(params);
  } else if (method == "workspace/didChangeConfiguration") {
    // Documents are rechecked only when Configure replaced the sessions. Missing settings are
    // passed on as null.
    if (Configure(params.contains("settings") ? params["settings"] : json())) RecheckAll();
  }
  // initialized, $/cancelRequest, $/setTrace and the rest need nothing.
}

json Server::Initialize(const json& params) {
  // UTF-8 when the client can take it: no counting of UTF-16 units.
  encoding_ = PositionEncoding::kUtf16;
  const json* general = nullptr;
  if (params.contains("capabilities") && params["capabilities"].is_object() &&
      params["capabilities"].contains("general")) {
    general = &params["capabilities"]["general"];
  }
  if (general != nullptr && general->is_object() && general->contains("positionEncodings") &&
      (*general)["positionEncodings"].is_array()) {
    // The place in the client's list does not matter: UTF-8 is taken wherever it stands, and
    // UTF-16 remains when it is not offered.
    for (const json& offered : (*general)["positionEncodings"]) {
      if (offered == "utf-8") encoding_ = PositionEncoding::kUtf8;
    }
  }
  initialized_ = true;
  // The result can be ignored here, as no document can be open before initialize. This call is
  // what first creates sessions_.
  Configure(params.contains("initializationOptions") ? params["initializationOptions"] : json());
  // Sync kind 2 is incremental: the client sends edited ranges, which Change applies to the stored
  // text. It still accepts a change without a range as the whole text.
  return {
      {"capabilities",
       {{"positionEncoding", PositionEncodingName(encoding_)},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
        {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
        {"executeCommandProvider", {{"commands", {kAddCommand, kAcceptCommand}}}}}},
      {"serverInfo", {{"name", "lexiprobe"}}},
  };
}

// Applies the options and returns whether the sessions were replaced. After true, the open
// documents have no session until RecheckAll gives them one, so the caller has to run it if there
// are any.
bool Server::Configure(const json& options) {
  const Settings before = settings_;
  for (const std::string& problem : ApplySettings(options, settings_)) Show(kMessageWarning, problem);
  // Unchanged settings keep the sessions that are already there. The test of sessions_ makes the
  // first call go on even when the options change nothing.
  if (sessions_ && settings_ == before) return false;
  checking::CheckingSession::Options base = defaults_;
  base.personalList = settings_.personalList;
  sessions_ = std::make_unique<DictionarySessions>(base);
  // With new settings a failure is news again, even if its text is the same as before.
  lastFailure_.clear();
  // These pointers came from the sessions just replaced and would dangle.
  for (auto& entry : documents_) entry.second->session = nullptr;
  return true;
}

CheckedLines::Judge Server::JudgeFor(OpenDocument& document) {
  checking::CheckingSession* session = document.session;
  if (session == nullptr) return [](std::string_view) { return false; };
  return [session](std::string_view word) {
    return session->checker().CheckText(word, text::Encoding::kUtf8) == checking::Verdict::kMisspelled;
  };
}

// Picks the session for the document's language, checks every line and publishes the result. When
// the dictionaries fail to open, the check still runs with a judge that accepts every word, so the
// client receives a list that replaces any older one.
void Server::CheckWhole(const std::string& uri, OpenDocument& document) {
  try {
    document.session = &sessions_->For(settings_.DictionariesFor(document.text.languageId()));
  } catch (const text::InputError& error) {
    document.session = nullptr;
    // The same failure is shown once in a row: five documents that need one missing dictionary
    // give one message, not five.
    if (error.what() != lastFailure_) Show(kMessageError, error.what());
    lastFailure_ = error.what();
  }
  document.checked.CheckAll(document.text, JudgeFor(document));
  Publish(uri, document);
}

void Server::RecheckAll() {
  for (auto& entry : documents_) {
    // The identifiers setting decides what is text.
    OpenDocument& document = *entry.second;
    // The options are fixed when a CheckedLines is built, so a changed setting needs a new one;
    // CheckWhole then fills it.
    document.checked = CheckedLines(DialectOf(document.text.languageId()), ProseOptions{settings_.identifiers});
    CheckWhole(entry.first, document);
  }
}

Server::OpenDocument& Server::Find(const json& textDocument) {
  const std::string& uri = StringAt(textDocument, "uri");
  const auto found = documents_.find(uri);
  // The exception becomes an error reply for a request and a log entry for a notification.
  if (found == documents_.end()) throw RequestError(kInvalidParams, "no open document " + uri);
  return *found->second;
}

void Server::Open(const json& params) {
  const json& item = params.at("textDocument");
  const std::string& uri = StringAt(item, "uri");
  // The document is complete before it enters the map, so a missing string throws and leaves the
  // map as it was. Opening a uri that is already open replaces the earlier document.
  auto document = std::make_unique<OpenDocument>(StringAt(item, "languageId"), StringAt(item, "text"),
                                                 ProseOptions{settings_.identifiers});
  document->version = item.contains("version") ? item["version"] : json();
  OpenDocument& opened = *(documents_[uri] = std::move(document));
  CheckWhole(uri, opened);
}

void Server::Change(const json& params) {
  const json& item = params.at("textDocument");
  const std::string& uri = StringAt(item, "uri");
  OpenDocument& document = Find(item);
  // Set before Publish, so that the diagnostics carry the version of the text they were computed
  // from.
  if (item.contains("version")) document.version = item["version"];
  // A dictionary rebuilt since is read anew; one that cannot be leaves the
  // document without diagnostics, but its text follows every edit.
  try {
    if (document.session != nullptr) document.session->ReopenChangedDictionaries();
  } catch (const text::InputError& error) {
    document.session = nullptr;
    Show(kMessageError, error.what());
  }
  // Made after the reopening above, which may have cleared document.session.
  const CheckedLines::Judge judge = JudgeFor(document);
  for (const json& change : params.at("contentChanges")) {
    const std::string& text = StringAt(change, "text");
    TextDocument::Edit edit;
    if (change.contains("range")) {
      const json& range = change["range"];
      // Replace reports what it changed as `edit`, and Update needs that together with the new
      // text to bring the checked lines back in step. Both have to run for each change before the
      // next one is applied.
      edit = document.text.Replace(PositionAt(range.at("start")), PositionAt(range.at("end")), text, encoding_);
      document.checked.Update(document.text, edit, judge);
    } else {
      document.text.ReplaceAll(text);
      document.checked.CheckAll(document.text, judge);
    }
  }
  Publish(uri, document);
}

void Server::Close(const json& params) {
  const std::string& uri = StringAt(params.at("textDocument"), "uri");
  // `uri` refers to the params, not to the map's key, so it is still valid after the erase.
  // Closing an unknown document erases nothing.
  documents_.erase(uri);
  // The empty list makes the client remove the marks it still shows for the document.
  Notify("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}});
}

// Turns the word's byte offsets into the client's columns, each counted from the start of the
// line. `line` must be a valid index into the document.
json Server::Range(const OpenDocument& document, std::size_t line, const Misspelling& word) const {
  const std::string& text = document.text.lines()[line];
  return {{"start", JsonPosition(line, ColumnOfByte(text, word.begin, encoding_))},
          {"end", JsonPosition(line, ColumnOfByte(text, word.end, encoding_))}};
}

// Sends the full list each time, because a publishDiagnostics notification replaces the one before
// it for the same uri.
void Server::Publish(const std::string& uri, const OpenDocument& document) {
  send_(PublishedDiagnostics(uri, document.version, document.text, document.checked, encoding_, settings_.severity));
}

// Builds the quick fixes for each misspelled word the requested range touches: up to
// kMaxSuggestions replacements, then adding it to the personal list if there is one, then
// accepting it for the session. It works from the stored results in document.checked and does not
// check the text again.
json Server::CodeActions(const json& params) {
  OpenDocument& document = Find(params.at("textDocument"));
  const std::string& uri = StringAt(params.at("textDocument"), "uri");
  json actions = json::array();
  // A client may restrict the kinds it wants. If its list does not name quickfix, the answer is an
  // empty array.
  if (params.contains("context") && params["context"].contains("only")) {
    bool quickfix = false;
    for (const json& kind : params["context"]["only"]) {
      if (kind == "quickfix") quickfix = true;
    }
    if (!quickfix) return actions;
  }
  const Position from = PositionAt(params.at("range").at("start"));
  const Position to = PositionAt(params.at("range").at("end"));
  const std::vector<std::string>& lines = document.text.lines();
  for (std::size_t line = from.line; line <= to.line && line < lines.size(); ++line) {
    const std::size_t first = line == from.line ? ByteOfColumn(lines[line], from.character, encoding_) : 0;
    const std::size_t last = line == to.line ? ByteOfColumn(lines[line], to.character, encoding_) : lines[line].size();
    for (const Misspelling& word : document.checked.line(line)) {
      // Touching is enough: with a word at bytes 4-9, a cursor at 4 or at 9 still gets its fixes,
      // while one at 10 does not.
      if (word.end < first || word.begin > last) continue;
      const std::string spelled = lines[line].substr(word.begin, word.end - word.begin);
      const json range = Range(document, line, word);
      // Has the range, severity, source and message that PublishedDiagnostics writes, so that the
      // client can match the action to the mark it shows. The two have to be changed together.
      const json diagnostic = {{"range", range},
                               {"severity", settings_.severity},
                               {"source", "lexiprobe"},
                               {"message", "'" + spelled + "' is misspelled"}};
      std::vector<std::u32string> offered;
      if (document.session != nullptr) offered = document.session->SuggestText(spelled, text::Encoding::kUtf8);
      for (std::size_t i = 0; i < offered.size() && i < kMaxSuggestions; ++i) {
        const std::string replacement = Utf8(offered[i]);
        // The replacement is an edit the client applies itself; the new text then comes back
        // through Change. Only the first suggestion is marked as preferred.
        actions.push_back({{"title", "Change to '" + replacement + "'"},
                           {"kind", "quickfix"},
                           {"diagnostics", {diagnostic}},
                           {"isPreferred", i == 0},
                           {"edit", {{"changes", {{uri, {{{"range", range}, {"newText", replacement}}}}}}}}});
      }
      if (sessions_->hasPersonalList()) {
        const std::string title = "Add '" + spelled + "' to the personal list";
        // This action carries a command instead of an edit: the client sends it back as
        // workspace/executeCommand, and ExecuteCommand reads the word from the first argument.
        actions.push_back({{"title", title},
                           {"kind", "quickfix"},
                           {"diagnostics", {diagnostic}},
                           {"command", {{"title", title}, {"command", kAddCommand}, {"arguments", {spelled}}}}});
      }
      const std::string title = "Accept '" + spelled + "' in this session";
      actions.push_back({{"title", title},
                         {"kind", "quickfix"},
                         {"diagnostics", {diagnostic}},
                         {"command", {{"title", title}, {"command", kAcceptCommand}, {"arguments", {spelled}}}}});
    }
  }
  return actions;
}

// Runs one of the two commands CodeActions offers, then refreshes every open document. Failures
// are thrown as RequestError before any recheck, so a refused word leaves the published
// diagnostics as they are.
json Server::ExecuteCommand(const json& params) {
  const std::string& command = StringAt(params, "command");
  if (command != kAddCommand && command != kAcceptCommand) {
    throw RequestError(kInvalidParams, "no command " + command);
  }
  if (!params.contains("arguments") || !params["arguments"].is_array() || params["arguments"].empty() ||
      !params["arguments"][0].is_string()) {
    throw RequestError(kInvalidParams, command + " takes the word as its argument");
  }
  const std::string& word = params["arguments"][0].get_ref<const std::string&>();
  if (command == kAddCommand) {
    // The returned text is the reason for a failure; an empty one means the word was added.
    const std::string problem = sessions_->AddToPersonalList(word);
    if (!problem.empty()) throw RequestError(kRequestFailed, problem);
  } else if (!sessions_->Accept(word)) {
    throw RequestError(kRequestFailed, "'" + word + "' cannot be kept in a dictionary");
  }
  // The word may occur in any open document, not just the one the action came from. The sessions
  // stay the same, so CheckAll with a fresh judge is enough.
  for (auto& entry : documents_) {
    entry.second->checked.CheckAll(entry.second->text, JudgeFor(*entry.second));
    Publish(entry.first, *entry.second);
  }
  return nullptr;
}

}  // namespace lexiprobe::lsp
