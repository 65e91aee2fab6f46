// What every command shares, run as users run it: the help made from the
// command table, the version, and the one form of messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/command_table.h"
#include "lexiprobe_version.h"
#include "tests/cli/program_runner.h"

using ::testing::HasSubstr;

namespace lexiprobe::cli_test {
namespace {

// The expected text comes from the command table itself, so a command added there is covered
// without a change here.
TEST(Program, HelpListsEveryCommandOfTheTableAndEachGivesItsUsage) {
  const RunResult help = RunProgram({"--help"});
  ASSERT_EQ(help.exitCode, 0);
  for (const cli::Command& command : cli::CommandTable()) {
    // The newline and two spaces tie the name to the start of a help line; a mention inside
    // another command's summary does not count.
    EXPECT_THAT(help.out, HasSubstr(std::string("\n  ") + command.name)) << command.name;
    EXPECT_THAT(help.out, HasSubstr(command.summary)) << command.name;
    for (const char* alias : command.aliases) EXPECT_THAT(help.out, HasSubstr(alias)) << alias;
    const RunResult own = RunProgram({command.name, "--help"});
    EXPECT_EQ(own.exitCode, 0) << command.name;
    // Compared whole: the usage text from the table is all that the command prints.
    EXPECT_EQ(own.out, command.usage) << command.name;
  }
  // Without a command the help goes to stderr, and it is a usage error.
  const RunResult none = RunProgram({});
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.err, help.out);
}

TEST(Program, TheVersionIsTheProjectsEverywhere) {
  // Adjacent literals join at compile time, so the version macro has to be a string literal. The
  // comparison covers the whole output.
  EXPECT_EQ(RunProgram({"--version"}).out, "lexiprobe " LEXIPROBE_VERSION "\n");
  EXPECT_EQ(RunProgram({"-v"}).out, "lexiprobe " LEXIPROBE_VERSION "\n");
  // The banner has more text around the version, so only its ending phrase is looked for.
  const RunResult banner = RunProgram({"-vv"});
  EXPECT_THAT(banner.out, HasSubstr("(but really lexiprobe " LEXIPROBE_VERSION ")\n"));
}

// One wrong call and its message. The name becomes part of the test's name, so it must be unique
// and made of letters, digits and underscores.
struct Message {
  const char* name;
  std::vector<std::string> args;
  std::string err;  // what standard error begins with
};

class Messages : public ::testing::TestWithParam<Message> {};

TEST_P(Messages, NameTheCommandHoweverItWasSpelt) {
  const RunResult run = RunProgram(GetParam().args);
  EXPECT_EQ(run.exitCode, 2);
  // Only the beginning is compared, because the "unreadable" case stops at "cannot open" and
  // leaves the rest of the line free. The other cases include the newline and so fix the whole
  // line.
  EXPECT_EQ(run.err.substr(0, GetParam().err.size()), GetParam().err);
  // Exactly one line: the usage text must not follow the message.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The two mode cases show the naming rule: -l is reported as "list", and -a as "pipe" even though
// -d x comes before it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Messages,
    ::testing::Values(
        Message{"unknown_command", {"frobnicate"}, "lexiprobe: unknown command 'frobnicate' (try --help)\n"},
        Message{"unknown_option", {"build", "--bogus"}, "lexiprobe build: unknown option '--bogus' (try --help)\n"},
        Message{"missing_value", {"build", "-o"}, "lexiprobe build: -o needs a value (try --help)\n"},
        Message{"operand_count", {"verify"}, "lexiprobe verify: give one dictionary file (try --help)\n"},
        Message{"unreadable", {"info", "no/such.lpd"}, "lexiprobe info: no/such.lpd: cannot open"},
        Message{"mode_spelling", {"-l", "--frob"}, "lexiprobe list: unknown option '--frob' (try --help)\n"},
        Message{"mode_among_options", {"-d", "x", "-a", "-q"}, "lexiprobe pipe: unknown option '-q' (try --help)\n"},
        Message{"check_encoding",
                {"check", "--encoding", "ebcdic", "w"},
                "lexiprobe check: unknown encoding 'ebcdic' (try --help)\n"}),
    [](const ::testing::TestParamInfo<Message>& info) { return info.param.name; });

}  // namespace
}  // namespace lexiprobe::cli_test
