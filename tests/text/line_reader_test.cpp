/*
 * Reads strings through LineReader and compares the text, the too-long flag and the number of each
 * line with a list.
 */
#include "text/line_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace lexiprobe::text {
namespace {

using Lines = std::vector<std::tuple<std::string, bool, std::size_t>>;  // text, too long, line number

TEST(LineReader, LinesOfEveryEndingEachMeasuredOnItsOwn) {
  const struct {
    const char* name;
    std::string input;
    std::size_t maxLength;
    Lines lines;
  } cases[] = {
      {"every ending", "a\nb\r\nc\rd", 0, {{"a", false, 1}, {"b", false, 2}, {"c", false, 3}, {"d", false, 4}}},
      {"empty lines", "\n\r\n", 0, {{"", false, 1}, {"", false, 2}}},
      {"nothing", "", 0, {}},
      {"exactly the limit", "abcd\nabcd", 4, {{"abcd", false, 1}, {"abcd", false, 2}}},
      {"a long line, then a short one",
       "abcdefgh\nab\r\nabcde",
       4,
       {{"abcd", true, 1}, {"ab", false, 2}, {"abcd", true, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::istringstream in(c.input);
    LineReader reader(in, c.maxLength);
    Lines got;
    std::string line;
    bool tooLong = false;
    while (reader.Next(line, tooLong)) got.emplace_back(line, tooLong, reader.lineNumber());
    EXPECT_EQ(got, c.lines);
  }
}

}  // namespace
}  // namespace lexiprobe::text
