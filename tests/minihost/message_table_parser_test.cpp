/*
 * Feeds text to ParseMessageTable and checks both outcomes: a table with the xtra's name and its
 * methods in line order, or a HostError when a line does not fit the format.
 */
#include "minihost/message_table_parser.h"

#include <gtest/gtest.h>

#include "minihost/host_error.h"

namespace lexiprobe::minihost::testing {
namespace {

TEST(MessageTableParser, LearnsNameAndMethodsInOrder) {
  // The comment and the blank line take no selector, so LP_closeDict gets 1 and pair gets 2. The
  // doubled space and the closing carriage return must not end up in a name: the last argument is
  // "second".
  const MessageTable table = ParseMessageTable(
      "xtra lexiProbe\n"
      "-- a comment, with * and xtra in it\n"
      "* LP_openDict string dictFilePath\n"
      "\n"
      "* LP_closeDict\n"
      "* pair integer first  string second\r\n");
  EXPECT_EQ(table.xtraName, "lexiProbe");
  ASSERT_EQ(table.methods.size(), 3u);
  EXPECT_EQ(table.methods[0].name, "LP_openDict");
  EXPECT_EQ(table.methods[0].argumentTypes, std::vector<std::string>{"string"});
  EXPECT_EQ(table.methods[0].argumentNames, std::vector<std::string>{"dictFilePath"});
  EXPECT_EQ(table.methods[1].name, "LP_closeDict");
  EXPECT_TRUE(table.methods[1].argumentTypes.empty());
  EXPECT_EQ(table.methods[2].argumentTypes, (std::vector<std::string>{"integer", "string"}));
  EXPECT_EQ(table.methods[2].argumentNames, (std::vector<std::string>{"first", "second"}));
  // A selector is the method's position in the table, counted from 0.
  for (std::size_t i = 0; i < table.methods.size(); ++i) EXPECT_EQ(table.methods[i].selector, static_cast<int>(i));
}

TEST(MessageTableParser, RefusesMalformedTables) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"no xtra line", "* m\n"},
      {"two xtra lines", "xtra a\nxtra b\n"},
      {"xtra without a name", "xtra\n* m\n"},
      {"method without a name", "xtra a\n*  \n"},
      {"type without a name", "xtra a\n* m string\n"},
      {"stray line", "xtra a\nmethod m\n"},
  };
  // Blanks after the star do not count as a method name, and an argument type needs a name after
  // it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ParseMessageTable(c.text), HostError);
  }
}

}  // namespace
}  // namespace lexiprobe::minihost::testing
