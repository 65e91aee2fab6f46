/*
 * Checks that ToGlibList turns a malloc'd, NULL-ended list into one that g_strfreev can free, with
 * its count, and that no list and an empty one both give nullptr and zero.
 */
#include "enchant/glib_list.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace lexiprobe::enchant {
namespace {

// A list as the C library makes it: malloc'd, NULL-ended.
char** LibraryList(const std::vector<std::string>& strings) {
  char** list = static_cast<char**>(std::calloc(strings.size() + 1, sizeof(char*)));
  for (std::size_t i = 0; i < strings.size(); ++i) list[i] = strdup(strings[i].c_str());
  return list;
}

TEST(GlibList, CopiesEveryStringIntoAListEnchantFrees) {
  const struct {
    const char* name;
    bool null;
    std::vector<std::string> strings;
  } cases[] = {
      {"no list", true, {}},
      {"an empty list", false, {}},
      {"one", false, {"caf\xC3\xA9"}},
      {"several", false, {"receive", "relieve", "recite"}},
  };
  for (const auto& c : cases) {
    // Starts at a value that no case expects, so that a count left unset fails the test.
    std::size_t count = 99;
    char** copy = ToGlibList(c.null ? nullptr : LibraryList(c.strings), c.strings.size(), &count);
    EXPECT_EQ(count, c.strings.size()) << c.name;
    if (c.strings.empty()) {
      EXPECT_EQ(copy, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(copy, nullptr) << c.name;
    EXPECT_EQ(g_strv_length(copy), c.strings.size()) << c.name;
    // The length check above does not stop the test, so the loop also ends at the copy's own NULL.
    for (std::size_t i = 0; i < c.strings.size() && copy[i] != nullptr; ++i) EXPECT_EQ(copy[i], c.strings[i]);
    g_strfreev(copy);
  }
}

}  // namespace
}  // namespace lexiprobe::enchant
