// The one option parser, and the option set check, list and pipe share: the
// ispell flags editors pass must keep working, and nothing more may slip in.
#include "cli/option_parser.h"

#include <gtest/gtest.h>

#include "cli/checking_options.h"
#include "cli/messages.h"

namespace lexiprobe::cli {
namespace {

// One argument list and its outcome. When refusal is set, the test stops at the message, so given
// and operands are not compared and stay empty in the table.
struct ParseCase {
  const char* name;
  Arguments args;
  std::string given;     // the options' calls in order, "o=VALUE flag ..."
  Arguments operands;
  std::string refusal;   // the UsageError, if any
};

class Parse : public ::testing::TestWithParam<ParseCase> {};

// The callbacks of all three options append to one string, which checks the order of calls across
// options as well as their values.
TEST_P(Parse, GivesOptionsAndOperandsInOrderOrRefuses) {
  std::string given;
  const auto log = [&given](const char* name) {
    // The name is captured by copy because this inner lambda outlives the call that makes it,
    // while given is shared by reference. An empty value is logged as the bare name, so --output=
    // gives "o", just as a flag would.
    return [&given, name](const std::string& value) {
      given += (given.empty() ? "" : " ") + std::string(name) + (value.empty() ? "" : "=" + value);
    };
  };
  const std::vector<Option> options = {{"-o --output", Option::kValue, log("o")},
                                       {"--flag -f", Option::kNoValue, log("flag")},
                                       {"-d", Option::kValueMayBeAttached, log("d")}};
  Arguments operands;
  try {
    ParseOptions(GetParam().args, options, operands);
    // Reached only when nothing was thrown, so a case that expects a refusal fails here.
    EXPECT_EQ(GetParam().refusal, "");
  } catch (const UsageError& error) {
    EXPECT_EQ(error.what(), GetParam().refusal);
    return;
  }
  EXPECT_EQ(given, GetParam().given);
  EXPECT_EQ(operands, GetParam().operands);
}

// The name field becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores. An option that needs a value takes the next argument whatever it looks
// like: in "-o -f --output --" the last item is a value and does not end the options. After a --
// that does end them, a second one is an operand.
INSTANTIATE_TEST_SUITE_P(
    Cases, Parse,
    ::testing::Values(
        ParseCase{"interleaved", {"a", "-o", "x", "b", "--flag", "-f"}, "o=x flag flag", {"a", "b"}, ""},
        ParseCase{"long_with_equals", {"--output=x", "--output=", "--output=a=b"}, "o=x o o=a=b", {}, ""},
        ParseCase{"attached_only_where_allowed", {"-dfoo", "-d", "bar", "-d-x"}, "d=foo d=bar d=-x", {}, ""},
        ParseCase{"value_may_look_like_an_option", {"-o", "-f", "--output", "--"}, "o=-f o=--", {}, ""},
        ParseCase{"dash_dash_ends_options", {"-f", "--", "-o", "--flag", "--"}, "flag", {"-o", "--flag", "--"}, ""},
        ParseCase{"dash_and_empty_are_operands", {"-", "", "x"}, "", {"-", "", "x"}, ""},
        ParseCase{"missing_value", {"a", "-o"}, "", {}, "-o needs a value"},
        ParseCase{"missing_value_of_attachable", {"-d"}, "", {}, "-d needs a value"},
        ParseCase{"no_attached_value", {"-ox"}, "", {}, "unknown option '-ox'"},
        ParseCase{"flag_takes_no_equals", {"--flag=1"}, "", {}, "unknown option '--flag=1'"},
        ParseCase{"short_has_no_equals", {"-o=x"}, "", {}, "unknown option '-o=x'"},
        ParseCase{"no_bundling", {"-ff"}, "", {}, "unknown option '-ff'"},
        ParseCase{"unknown", {"a", "--frob"}, "", {}, "unknown option '--frob'"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(SingleOperand, TakesExactlyOneAndNoOptions) {
  EXPECT_EQ(SingleOperand({"a.lpd"}, "give one"), "a.lpd");
  EXPECT_EQ(SingleOperand({"--", "-x"}, "give one"), "-x");
  EXPECT_EQ(SingleOperand({"-"}, "give one"), "-");
  // A lone -- only ends the options and leaves no operand, so it is refused like an empty list.
  for (const Arguments& args : {Arguments{}, Arguments{"a", "b"}, Arguments{"--"}}) {
    EXPECT_THROW(SingleOperand(args, "give one"), UsageError);
  }
  // Having exactly one operand is not enough: without a -- before it, -x counts as an option and
  // is refused.
  EXPECT_THROW(SingleOperand({"-x", "a"}, "give one"), UsageError);
}

// What check and list refuse, pipe takes: editors pass these to any ispell.
TEST(CheckingOptions, EditorsFlagsAreTakenByThePipeOnly) {
  const std::vector<Arguments> editorsOnly = {{"-m"}, {"-B"}, {"-C"}, {"-S"}, {"-t"}, {"-n"}, {"-H"},
                                              {"-P"}, {"-x"}, {"-s"}, {"-T", "latex"}, {"-Tlatex"},
                                              {"-w", "'-"}, {"-w'-"}, {"-W", "3"}, {"-W3"}};
  for (const Arguments& args : editorsOnly) {
    SCOPED_TRACE(args[0]);
    EXPECT_NO_THROW(ParseCheckingOptions(args, true));
    EXPECT_THROW(ParseCheckingOptions(args, false), UsageError);
  }
  // Their values are values, not operands.
  EXPECT_TRUE(ParseCheckingOptions({"-T", "latex", "-w", "x", "-W", "3"}, true).operands.empty());
  // -mB is two accepted flags run together, and -vvv is one v longer than the accepted -vv;
  // neither is split up.
  for (const char* unknown : {"-mB", "-D", "-q", "--frob", "-vvv"}) {
    SCOPED_TRACE(unknown);
    EXPECT_THROW(ParseCheckingOptions({unknown}, true), UsageError);
  }
  // Even the pipe refuses -T as the last argument, since no value follows it.
  EXPECT_THROW(ParseCheckingOptions({"-T"}, true), UsageError);
}

TEST(CheckingOptions, WhatEveryCheckingCommandTakes) {
  for (const bool forEditors : {false, true}) {
    SCOPED_TRACE(forEditors);
    const CheckingOptions defaults = ParseCheckingOptions({"word"}, forEditors);
    EXPECT_EQ(defaults.session.dictionaries, Arguments{"en_US"});
    EXPECT_FALSE(defaults.session.personalList);
    EXPECT_EQ(defaults.encoding, text::Encoding::kUtf8);
    EXPECT_FALSE(defaults.byteOffsets || defaults.version);
    EXPECT_EQ(defaults.operands, Arguments{"word"});

    // The -d values replace the default en_US instead of joining it, and keep their order: two
    // entries, not three. --byte-offsets takes no value, so the empty string after it is an
    // operand, as is -y once -- has ended the options.
    const CheckingOptions given = ParseCheckingOptions(
        {"-a", "-l", "-d", "de_DE", "x", "-den_US", "-p", "mine", "-i", "cp1252", "--byte-offsets", "", "--", "-y"},
        forEditors);
    EXPECT_EQ(given.session.dictionaries, (Arguments{"de_DE", "en_US"}));
    // With value_or an unset list is a plain mismatch, where dereferencing it would be undefined.
    EXPECT_EQ(given.session.personalList.value_or(""), "mine");
    EXPECT_EQ(given.encoding, text::Encoding::kCp1252);
    EXPECT_TRUE(given.byteOffsets);
    EXPECT_EQ(given.operands, (Arguments{"x", "", "-y"}));
    EXPECT_EQ(ParseCheckingOptions({"--encoding=macroman"}, forEditors).encoding, text::Encoding::kMacRoman);
    EXPECT_EQ(ParseCheckingOptions({"--encoding", "utf-8"}, forEditors).encoding, text::Encoding::kUtf8);
    for (const char* version : {"-v", "-vv", "--version"}) {
      EXPECT_TRUE(ParseCheckingOptions({version}, forEditors).version) << version;
    }
  }
}

TEST(CheckingOptions, AnUnknownEncodingIsRefusedExceptByThePipe) {
  EXPECT_THROW(ParseCheckingOptions({"--encoding", "ebcdic"}, false), UsageError);
  // The unknown name leaves the last known choice standing: latin1, then cp1252, then ebcdic ends
  // as cp1252, not as the UTF-8 default.
  EXPECT_EQ(ParseCheckingOptions({"-i", "latin1", "-i", "cp1252", "--encoding=ebcdic"}, true).encoding,
            text::Encoding::kCp1252);
}

}  // namespace
}  // namespace lexiprobe::cli
