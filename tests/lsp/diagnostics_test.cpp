// Diagnostics, quick fixes and settings through the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/lsp/lsp_client.h"
#include "tests/support/temp_directory.h"

namespace lexiprobe::lsp_test {
namespace {

using nlohmann::json;
using testing::ReadFile;
using testing::TempDirectory;

// The misspelled words in the order published, taken from each diagnostic's `data`. `published`
// must hold a `diagnostics` array, since indexing a const json does not add a missing key.
std::vector<std::string> Words(const json& published) {
  std::vector<std::string> words;
  for (const json& diagnostic : published["diagnostics"]) words.push_back(diagnostic["data"]["word"]);
  return words;
}

// A range within one line. Lines and characters count from zero and `to` is exclusive: Range(0, 4,
// 8) is "wrld" in "one wrld".
json Range(int line, int from, int to) {
  return {{"start", {{"line", line}, {"character", from}}}, {"end", {{"line", line}, {"character", to}}}};
}

// Returns the whole response, so callers take `result` themselves. The context names no
// diagnostics, so the server has to find the misspelling from the range alone.
json Actions(LspClient& client, const std::string& uri, const json& range) {
  return client.Request(
      "textDocument/codeAction",
      {{"textDocument", {{"uri", uri}}}, {"range", range}, {"context", {{"diagnostics", json::array()}}}});
}

TEST(LspDiagnostics, OnePerMisspelledWordOfTheTextWithItsSourceAndSeverity) {
  LspClient client;
  client.Initialize();
  const json published =
      client.Open("file:///a.md", "markdown", "# Helo\n\nThe `wrng` code [lnk](http://exmple.com) recieve.\n");
  EXPECT_EQ(published["uri"], "file:///a.md");
  EXPECT_EQ(published["version"], 1);
  // The code span and the link's target are left out, but the link's text is checked.
  EXPECT_EQ(Words(published), (std::vector<std::string>{"Helo", "lnk", "recieve"}));
  for (const json& diagnostic : published["diagnostics"]) {
    EXPECT_EQ(diagnostic["source"], "lexiprobe");
    // In the protocol, severity 3 is Information; 4, further down, is Hint.
    EXPECT_EQ(diagnostic["severity"], 3);
  }
  client.Notify("textDocument/didClose", {{"textDocument", {{"uri", "file:///a.md"}}}});
  // Closing publishes an empty list, which takes the marks out of the editor.
  EXPECT_TRUE(client.Notification("textDocument/publishDiagnostics")["diagnostics"].empty());
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspDiagnostics, EditsInEitherSyncKindAreFollowed) {
  LspClient client;
  client.Initialize();
  client.Open("file:///e.txt", "plaintext", "one wrld\ntwo\nthree rund");
  // Fix the first, misspell the second line, in one didChange.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", "file:///e.txt"}, {"version", 2}}},
                 {"contentChanges",
                  {{{"range", Range(0, 4, 8)}, {"text", "world"}}, {{"range", Range(1, 3, 3)}, {"text", " xqzt"}}}}});
  // The list taken here has to show both changes. They apply in order, each to the text that the
  // one before it left.
  json published = client.Notification("textDocument/publishDiagnostics");
  EXPECT_EQ(published["version"], 2);
  EXPECT_EQ(Words(published), (std::vector<std::string>{"xqzt", "rund"}));
  EXPECT_EQ(published["diagnostics"][1]["range"], Range(2, 6, 10));
  // Lines inserted move the words after them.
  client.Notify("textDocument/didChange",
                {{"textDocument", {{"uri", "file:///e.txt"}, {"version", 3}}},
                 {"contentChanges", {{{"range", Range(0, 0, 0)}, {"text", "new\nlines\n"}}}}});
  published = client.Notification("textDocument/publishDiagnostics");
  EXPECT_EQ(published["diagnostics"][1]["range"], Range(4, 6, 10));
  // A whole new text.
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///e.txt"}, {"version", 4}}},
                                           {"contentChanges", {{{"text", "all new tezt"}}}}});
  // A change without a range replaces the whole text.
  EXPECT_EQ(Words(client.Notification("textDocument/publishDiagnostics")), std::vector<std::string>{"tezt"});
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspDiagnostics, CodeActionsOfferSuggestionsAsEditsAndTheWordCommands) {
  TempDirectory dir;
  const std::string list = dir / "words";
  LspClient client({"lsp", "-p", list});
  client.Initialize();
  client.Open("file:///c.txt", "plaintext", "I recieve it");
  // An empty range, as from a cursor within "recieve".
  const json response = Actions(client, "file:///c.txt", Range(0, 4, 4));
  // `actions`, and `add` and `accept` below, refer into `response`, which has to outlive them.
  const json& actions = response["result"];
  ASSERT_GE(actions.size(), 3u) << response.dump();
  EXPECT_EQ(actions[0]["title"], "Change to 'receive'");
  EXPECT_EQ(actions[0]["kind"], "quickfix");
  EXPECT_EQ(actions[0]["isPreferred"], true);
  const json& edit = actions[0]["edit"]["changes"]["file:///c.txt"][0];
  // The edit covers the whole word, characters 2 to 9, not just the cursor asked about.
  EXPECT_EQ(edit["range"], Range(0, 2, 9));
  EXPECT_EQ(edit["newText"], "receive");
  // The two word commands come last, after however many suggestions there are, so they are found
  // from the end.
  const json& add = actions[actions.size() - 2];
  const json& accept = actions[actions.size() - 1];
  EXPECT_EQ(add["title"], "Add 'recieve' to the personal list");
  EXPECT_EQ(accept["title"], "Accept 'recieve' in this session");
  // No action away from the word.
  EXPECT_TRUE(Actions(client, "file:///c.txt", Range(0, 0, 1))["result"].empty());

  // Adding writes the list and takes the word everywhere.
  const json done = client.Request("workspace/executeCommand", add["command"]);
  EXPECT_TRUE(done.contains("result")) << done.dump();
  // The list may come before or after the command's response: Request keeps what it passes on the
  // way, and Notification looks there first.
  EXPECT_TRUE(client.Notification("textDocument/publishDiagnostics")["diagnostics"].empty());
  EXPECT_EQ(ReadFile(list), "recieve\n");
  EXPECT_EQ(client.ShutDown(), 0);

  // The next server reads it from the list.
  LspClient next({"lsp", "-p", list});
  // The first server has ended, so the word can reach this one only through the file.
  next.Initialize();
  EXPECT_TRUE(next.Open("file:///c.txt", "plaintext", "I recieve it")["diagnostics"].empty());
  EXPECT_EQ(next.ShutDown(), 0);
}

TEST(LspDiagnostics, AcceptingHoldsForTheSessionOnlyAndNeedsNoList) {
  LspClient client;
  client.Initialize();
  client.Open("file:///a.txt", "plaintext", "wrld");
  client.Open("file:///b.txt", "plaintext", "the wrld");
  // A copy, because the response it is taken from is gone after this statement.
  const json actions = Actions(client, "file:///a.txt", Range(0, 0, 4))["result"];
  ASSERT_FALSE(actions.empty());
  // Without -p there is no list to write to, so that action must not be offered.
  for (const json& action : actions) EXPECT_NE(action["title"], "Add 'wrld' to the personal list");
  const json accept = actions.back()["command"];
  EXPECT_EQ(accept["command"], "lexiprobe.acceptWord");
  client.Request("workspace/executeCommand", accept);
  // Both documents are published again, clean.
  EXPECT_TRUE(client.Notification("textDocument/publishDiagnostics")["diagnostics"].empty());
  EXPECT_TRUE(client.Notification("textDocument/publishDiagnostics")["diagnostics"].empty());
  // Adding without a list is refused.
  const json refused =
      client.Request("workspace/executeCommand", {{"command", "lexiprobe.addToPersonalList"}, {"arguments", {"wrld"}}});
  // -32803 is the protocol's RequestFailed.
  EXPECT_EQ(refused["error"]["code"], -32803);
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspDiagnostics, SettingsChooseDictionariesPerLanguageAndTheSeverity) {
  TempDirectory dir;
  // A dictionary of its own for Markdown, from a two-word list.
  const std::string words = dir / "mine.txt";
  testing::WriteFile(words, "zorblax\nquuxen\n");
  const std::string mine = dir / "mine.lpd";
  cli_test::RunResult built = cli_test::RunProgram({"build", "-o", mine, words});
  ASSERT_EQ(built.exitCode, 0) << built.err;

  LspClient client;
  client.Initialize(json::object(), {{"dictionaries", {{"markdown", {mine}}, {"*", {"en_US"}}}}, {"severity", "hint"}});
  const json markdown = client.Open("file:///m.md", "markdown", "zorblax the");
  // The Markdown dictionary holds only its two words, so even "the" is wrong there, while the
  // plain text falls to the "*" entry.
  EXPECT_EQ(Words(markdown), std::vector<std::string>{"the"});
  EXPECT_EQ(markdown["diagnostics"][0]["severity"], 4);
  EXPECT_EQ(Words(client.Open("file:///p.txt", "plaintext", "zorblax the")), std::vector<std::string>{"zorblax"});

  // Several dictionaries at once, under a "lexiprobe" key, as editors nest them.
  client.Notify("workspace/didChangeConfiguration",
                {{"settings", {{"lexiprobe", {{"dictionaries", {"en_US", mine}}, {"severity", 2}}}}}});
  // Two documents are open, and each is published again; with both dictionaries in use, "zorblax"
  // and "the" are both accepted.
  for (int i = 0; i < 2; ++i) {
    const json published = client.Notification("textDocument/publishDiagnostics");
    EXPECT_TRUE(published["diagnostics"].empty()) << published.dump();
  }
  // A dictionary that is not there is shown, and nothing breaks.
  client.Notify("workspace/didChangeConfiguration", {{"settings", {{"dictionaries", {"no_SUCH"}}}}});
  // Type 1 is an error message; the warning further down is type 2.
  EXPECT_EQ(client.Notification("window/showMessage")["type"], 1);
  EXPECT_TRUE(client.Notification("textDocument/publishDiagnostics")["diagnostics"].empty());
  // What is not understood is said.
  client.Notify("workspace/didChangeConfiguration", {{"settings", {{"severity", "loud"}, {"colour", 1}}}});
  EXPECT_EQ(client.Notification("window/showMessage")["type"], 2);
  EXPECT_EQ(client.ShutDown(), 0);
}

TEST(LspDiagnostics, ADictionaryBrokenDuringTheSessionIsToldAndTheTextStillFollowsEdits) {
#ifdef _WIN32
  // GTEST_SKIP returns from the test, so nothing below runs on Windows.
  GTEST_SKIP() << "Windows keeps a dictionary the server holds open from being written";
#endif
  TempDirectory dir;
  testing::WriteFile(dir / "words", "alpha\nbeta\n");
  // Builds the same file each time, so the second call mends what the test overwrites in between.
  const auto build = [&] { return cli_test::RunProgram({"build", "-o", dir / "mine.lpd", dir / "words"}).exitCode; };
  ASSERT_EQ(build(), 0);
  LspClient client({"lsp", "-d", dir / "mine.lpd"});
  client.Initialize();
  EXPECT_EQ(Words(client.Open("file:///d.txt", "plaintext", "alpha gamma")), std::vector<std::string>{"gamma"});

  testing::WriteFile(dir / "mine.lpd", "not a dictionary at all");
  client.Notify("textDocument/didChange", {{"textDocument", {{"uri", "file:///d.txt"}, {"version", 2}}},
                                           {"contentChanges", {{{"range", Range(0, 0, 5)}, {"text", "beta"}}}}});
  EXPECT_EQ(client.Notification("window/showMessage")["type"], 1);
  // The list is emptied, so no stale mark stays at a place that the edit has moved.
  EXPECT_TRUE(client.Notification("textDocument/publishDiagnostics")["diagnostics"].empty());

  // Mended, and the settings changed: the text is the edited one.
  ASSERT_EQ(build(), 0);
  // No text is sent with this; the server has to check the text it has kept.
  client.Notify("workspace/didChangeConfiguration", {{"settings", {{"severity", "warning"}}}});
  const json published = client.Notification("textDocument/publishDiagnostics");
  EXPECT_EQ(Words(published), std::vector<std::string>{"gamma"});
  // This shows that the edit was kept: "gamma" starts at 5 after "beta ", where after "alpha " it
  // would start at 6.
  EXPECT_EQ(published["diagnostics"][0]["range"], Range(0, 5, 10));
  EXPECT_EQ(client.ShutDown(), 0);
}

}  // namespace
}  // namespace lexiprobe::lsp_test
