/*
 * Takes a compound manifest through a round trip, then feeds the reader text it must refuse. The
 * first test writes a filled CompoundManifest with WriteCompoundManifest, compares what
 * ReadCompoundManifest makes of that text, and checks the file names derived from a dictionary
 * path. The second runs a table of bad manifests and expects an InputError whose message begins
 * with the file's name.
 */
#include "dictfile/compound_manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "text/input_error.h"

namespace lexiprobe::dictfile {
namespace {

std::string Text(const CompoundManifest& m) {
  std::FILE* file = std::tmpfile();
  EXPECT_TRUE(WriteCompoundManifest(file, m));
  std::string text(static_cast<std::size_t>(std::ftell(file)), '\0');
  std::rewind(file);
  EXPECT_EQ(std::fread(text.data(), 1, text.size(), file), text.size());
  std::fclose(file);
  return text;
}

TEST(CompoundManifest, ReadsBackWhatItWrites) {
  CompoundManifest m;
  m.minLength = 2;
  m.maxWords = 10;
  m.checkDuplicates = m.checkCase = m.checkTriple = true;
  m.forbiddenJoints = {{"\xE9", "x"}};  // é, as Windows-1252
  m.replacements = {{"ss", "s"}, {"\xE6", "e"}};
  m.ruleParts = 3;
  // Parts count from 0, so with ruleParts 3 a rule may name 0, 1 and 2. Part 1 carries 0 where the
  // others carry '*' or '?'.
  m.rules = {{{0, '*'}, {1, 0}, {2, '?'}}};
  m.flaggedJoints = {{"a", 0, "", 2}};
  m.simplifiedJoints = {{{"o", -1, "b", -1}, "z"}, {{"", 1, "\xE9", 2}, "\xE8"}};
  std::istringstream in(Text(m));
  const CompoundManifest back = ReadCompoundManifest(in, "x.compound");
  EXPECT_EQ(back.minLength, 2);
  EXPECT_EQ(back.maxWords, 10);
  EXPECT_TRUE(back.checkDuplicates && back.checkCase && back.checkTriple);
  EXPECT_EQ(back.forbiddenJoints, m.forbiddenJoints);
  EXPECT_EQ(back.replacements, m.replacements);
  EXPECT_EQ(back.ruleParts, 3);
  EXPECT_EQ(back.rules, m.rules);
  ASSERT_EQ(back.flaggedJoints.size(), 1u);
  EXPECT_EQ(back.flaggedJoints[0].end, "a");
  EXPECT_EQ(back.flaggedJoints[0].beginPart, 2);
  ASSERT_EQ(back.simplifiedJoints.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto &got = back.simplifiedJoints[i].joint, &want = m.simplifiedJoints[i].joint;
    // The bar keeps the two strings apart: without it, end "ob" with an empty begin would pass for
    // end "o" with begin "b".
    EXPECT_EQ(got.end + "|" + got.begin, want.end + "|" + want.begin);
    EXPECT_EQ(std::make_pair(got.endPart, got.beginPart), std::make_pair(want.endPart, want.beginPart));
    EXPECT_EQ(back.simplifiedJoints[i].replacement, m.simplifiedJoints[i].replacement);
  }
  // The .lpd ending is dropped before a suffix goes on, so /d/de_DE.lpd and /d/de_DE share one
  // stem; kRuleParts + 2 gives rule-2.
  EXPECT_EQ(CompoundPartPath("/d/de_DE.lpd", kBeginCapitalParts), "/d/de_DE.begin-capital.lpd");
  EXPECT_EQ(CompoundPartPath("/d/de_DE", kRuleParts + 2), "/d/de_DE.rule-2.lpd");
  EXPECT_EQ(CompoundManifestPath("/d/de_DE.lpd"), "/d/de_DE.compound");
}

TEST(CompoundManifest, RefusesWhatIsNotOne) {
  const std::string head = "lexiprobe compound parts 1\n";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "x.compound: empty"},
      {"something else\n", "x.compound:1: not a lexiprobe compound manifest"},
      {head + "min-length -1\n", "x.compound:2: not a count"},
      {head + "max-words lots\n", "x.compound:2: not a count"},
      {head + "min-length 1000001\n", "x.compound:2: not a count from 0 to 1000000"},
      {head + "rule-parts 1001\n", "x.compound:2: not a count from 0 to 1000"},
      {head + "rule-parts 1\nrule 0 1\n", "x.compound:3: rule names a part that is not one"},
      {head + "rule\n", "x.compound:2: empty rule"},
      {head + "forbidden-joint a\n", "x.compound:2: forbidden-joint needs two strings"},
      {head + "replacement \xC5\x81 l\n", "x.compound:2: '\xC5\x81' is not in Windows-1252"},
      {head + "colour blue\n", "x.compound:2: unknown setting 'colour'"},
      {head + "simplified-joint =o -1 =b -1\n", "x.compound:2: simplified-joint needs =REPLACEMENT"},
      {head + "simplified-joint =o -1 =b -1 =\n", "x.compound:2: simplified-joint needs =REPLACEMENT"},
      {head + "simplified-joint =o 3 =b -1 =z\n", "x.compound:2: simplified-joint needs =END, a rule part or -1"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    try {
      ReadCompoundManifest(in, "x.compound");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const text::InputError& error) {
      // rfind from position 0 matches at the start alone, so the message may go on past what the
      // table gives.
      EXPECT_EQ(std::string(error.what()).rfind(c.says, 0), 0u) << error.what();
    }
  }
}

}  // namespace
}  // namespace lexiprobe::dictfile
