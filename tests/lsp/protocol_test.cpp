// The server process spoken to in raw JSON-RPC, as editors and broken
// clients speak to it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/lsp/lsp_client.h"

namespace lexiprobe::lsp_test {
namespace {

using nlohmann::json;

// The first three are JSON-RPC's own codes, the last is the Language Server Protocol's. The bare
// -32602 used in the tests below is JSON-RPC's code for invalid params.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kServerNotInitialized = -32002;

// dump() throws on strings that are not valid UTF-8, so a test that needs such a body has to spell
// it out by hand.
std::string Request(int id, const std::string& method, const json& params = json::object()) {
  return json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}}.dump();
}

// Gives 0 when there is no error, so a successful response never matches one of the codes. The key
// is looked up first because operator[] on a const json must not be given a missing one.
int ErrorCode(const json& response) { return response.contains("error") ? response["error"].value("code", 0) : 0; }

TEST(LspProtocol, AMessageSplitAcrossReadsIsReadWhole) {
  LspClient client;
  const std::string bytes = Framed(Request(1, "initialize", {{"capabilities", json::object()}}));
  // Cut inside "Content-Length", inside the header end and inside the body.
  std::size_t sent = 0;
  // The second cut depends on the body's length having two digits, as 75 does: 16 bytes of
  // "Content-Length: ", 2 digits and 3 of the 4 bytes of CR LF CR LF make 21.
  for (const std::size_t cut : {std::size_t{9}, std::size_t{21}, bytes.size() - 5, bytes.size()}) {
    client.SendRaw(bytes.substr(sent, cut - sent));
    sent = cut;
    // Gives the server time to read each piece by itself; written back to back, the pieces could
    // reach it in a single read.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  const json response = client.Response(1);
  ASSERT_TRUE(response.contains("result")) << response.dump();
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspProtocol, TwoMessagesInOneWriteAreBothAnsweredInOrder) {
  LspClient client;
  client.SendRaw(Framed(Request(1, "initialize", {{"capabilities", json::object()}})) +
                 Framed(Request(2, "no/such/method")));
  json first, second;
  // Receive takes messages as they come, without looking for an id, and so the order of the
  // answers is tested as well.
  ASSERT_TRUE(client.Receive(first));
  ASSERT_TRUE(client.Receive(second));
  EXPECT_EQ(first["id"], 1);
  EXPECT_TRUE(first.contains("result"));
  EXPECT_EQ(second["id"], 2);
  EXPECT_EQ(ErrorCode(second), kMethodNotFound);
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspProtocol, WhatDoesNotFrameIsLoggedAndTheNextMessageAnswered) {
  LspClient client;
  client.Initialize();
  // A body with no header at all, then a header block with no length.
  client.SendRaw(Request(7, "shutdown"));
  client.SendRaw("Content-Type: application/json\r\n\r\n");
  const json response = client.Request("no/such/method");
  // This also shows that the unframed "shutdown" was not carried out: after a shutdown, requests
  // are answered with kInvalidRequest instead.
  EXPECT_EQ(ErrorCode(response), kMethodNotFound);
  const json log = client.Notification("window/logMessage");
  ASSERT_TRUE(log.is_object());
  // Type 1 is the protocol's Error level.
  EXPECT_EQ(log["type"], 1);
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspProtocol, MalformedMessagesGetTheErrorTheProtocolNames) {
  LspClient client;
  client.Initialize();
  const struct {
    const char* name;
    std::string body;
    // The id the answer must carry: the request's own where it could be read, and null where the
    // message did not parse or its id was not of a usable type.
    json id;
    int code;
  } cases[] = {
      {"invalid JSON", "{\"jsonrpc\": \"2.0\", \"id\": 5, \"method\"", nullptr, kParseError},
      {"JSON that is not UTF-8", "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"\xff\"}", nullptr, kParseError},
      {"not an object", "[1, 2, 3]", nullptr, kInvalidRequest},
      {"an id that is an object", "{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"shutdown\"}", nullptr, kInvalidRequest},
      {"a method that is a number", "{\"jsonrpc\":\"2.0\",\"id\":6,\"method\":6}", 6, kInvalidRequest},
      {"no method", "{\"jsonrpc\":\"2.0\",\"id\":8}", 8, kInvalidRequest},
      {"an unknown method", Request(9, "workspace/symbol"), 9, kMethodNotFound},
      {"params of the wrong shape", Request(10, "textDocument/codeAction", {{"textDocument", 3}}), 10, -32602},
  };
  for (const auto& c : cases) {
    client.SendRaw(Framed(c.body));
    json response;
    // One answer is taken for each message sent. Going on after a missing one would hold later
    // answers against the wrong cases, so the test stops here.
    ASSERT_TRUE(client.Receive(response)) << c.name;
    EXPECT_EQ(response["id"], c.id) << c.name;
    EXPECT_EQ(ErrorCode(response), c.code) << c.name << ": " << response.dump();
  }
  // A broken notification is no request: nothing comes back for it.
  client.Notify("textDocument/didOpen", {{"textDocument", "nonsense"}});
  EXPECT_EQ(client.Notification("window/logMessage")["type"], 1);
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspProtocol, BeforeInitializeRequestsAreRefusedAndNotificationsDropped) {
  LspClient client;
  EXPECT_EQ(ErrorCode(client.Request("textDocument/codeAction")), kServerNotInitialized);
  EXPECT_EQ(ErrorCode(client.Request("shutdown")), kServerNotInitialized);
  client.Notify(
      "textDocument/didOpen",
      {{"textDocument", {{"uri", "file:///x"}, {"languageId", "plaintext"}, {"version", 1}, {"text", "wrld"}}}});
  // The refused requests and the dropped notification must not spoil the session: initialize still
  // succeeds afterwards.
  const json response = client.Initialize();
  EXPECT_TRUE(response.contains("result"));
  // The document sent too early was never opened.
  EXPECT_EQ(ErrorCode(client.Request(
                "textDocument/codeAction",
                {{"textDocument", {{"uri", "file:///x"}}},
                 {"range", {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}}}})),
            -32602);
  // A second initialize is refused, yet the session lives on, as the clean shutdown after it
  // shows.
  EXPECT_EQ(ErrorCode(client.Request("initialize", {{"capabilities", json::object()}})), kInvalidRequest);
  EXPECT_EQ(client.ShutDown(), 0);
}

// Exit code 0 needs a shutdown request before the end. An exit notification without one, or input
// that just stops, gives 1.
TEST(LspProtocol, TheExitCodeTellsWhetherShutdownCameFirst) {
  {
    LspClient client;
    client.Initialize();
    client.Notify("exit");
    EXPECT_EQ(client.process().Finish(), 1);
  }
  {
    LspClient client;
    client.Initialize();
    client.Request("shutdown");
    // Between shutdown and exit the server still answers, but refuses the work.
    EXPECT_EQ(ErrorCode(client.Request("textDocument/codeAction")), kInvalidRequest);
    client.Notify("exit");
    EXPECT_EQ(client.process().Finish(), 0);
  }
  {
    // The input ending, even inside a message: no hang, exit 1.
    LspClient client;
    client.Initialize();
    // The header promises 100 bytes and 10 follow, so the server is left waiting for the rest of
    // the body when its input ends.
    client.SendRaw("Content-Length: 100\r\n\r\n{\"jsonrpc\"");
    EXPECT_EQ(client.process().Finish(), 1);
  }
}

TEST(LspProtocol, AHugeDocumentIsCheckedWhole) {
  LspClient client;
  client.Initialize();
  // 8 MB in one message, a misspelled word at its end.
  std::string text;
  while (text.size() < (8u << 20)) text += "the quick brown fox jumps over the lazy dog\n";
  // The lines before are 44 bytes each, so it takes 190,651 of them to pass 8 MB. The word starts
  // at column 5, after "last ".
  text += "last wrld";
  const json diagnostics = client.Open("file:///huge.txt", "plaintext", text);
  // Exactly one diagnostic also means that no correct word was cut in two anywhere in the long
  // text. The dump is shortened so that a failure does not print thousands of entries.
  ASSERT_EQ(diagnostics["diagnostics"].size(), 1u) << diagnostics.dump().substr(0, 500);
  EXPECT_EQ(diagnostics["diagnostics"][0]["range"]["start"]["character"], 5);
  EXPECT_EQ(client.ShutDown(), 0);
}

}  // namespace
}  // namespace lexiprobe::lsp_test
