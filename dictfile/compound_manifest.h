#pragma once

#include <cstdio>
#include <istream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace lexiprobe::dictfile {

// The dictionaries a compound language's build writes beside the main one,
// as ListWord::part numbers them; each is an ordinary lexiprobe dictionary.
// A place's parts come in two files, by the case of the part's first letter
// (the dictionaries fold case, hunspell's parts do not): German "Pass" may
// begin "Passwort", but "password" has no part to begin it.
enum CompoundPartFile : int {
  kMainWords = 0,
  kBeginParts = 1,            // X.begin.lpd: may start a compound (first letter small or caseless)
  kBeginCapitalParts = 2,     // X.begin-capital.lpd: the same, first letter a capital
  kMiddleParts = 3,           // X.middle.lpd
  kMiddleCapitalParts = 4,    // X.middle-capital.lpd
  kEndParts = 5,              // X.end.lpd: may end one
  kEndCapitalParts = 6,       // X.end-capital.lpd
  kEndOfCapitalisedParts = 7, // X.end-of-capitalised.lpd: may end a word that starts with a capital
  kForbiddenWords = 8,        // X.forbidden.lpd: never a compound
  kRuleParts = 9,             // X.rule-N.lpd, N from 0: stems of the Nth COMPOUNDRULE flag
};

// The largest counts a manifest holds: min-length and max-words as an .aff
// may give them (hunspell takes any; a part longer than a word, or more
// parts than a word has letters, simply never happen), and the rule parts,
// each a file beside the dictionary. The build refuses what is past them,
// so every manifest it writes is one the checker reads.
constexpr int kMaxManifestCount = 1000000;
constexpr int kMaxRuleParts = 1000;

// How the parts may join, from the .aff: written as X.compound beside
// X.lpd, where the checker finds it and opens the parts.
struct CompoundManifest {
  int minLength = 3;               // characters a part has at least
  int maxWords = 0;                // parts at most; 0 for any number
  bool checkDuplicates = false;    // no part twice in a row
  bool checkCase = false;          // no capital letter (or caseless character) either side of a joint
  bool checkTriple = false;        // no three equal letters across a joint
  // Joints that are not allowed: a part ending in `first` followed by one
  // beginning with `second` (Windows-1252 bytes).
  std::vector<std::pair<std::string, std::string>> forbiddenJoints;
  // The same where the parts carry flags: a part ending in `end` (any
  // ending when empty) whose form the rule-part file `endPart` holds (any
  // part when -1), followed by one beginning with `begin` held by `beginPart`.
  struct FlaggedJoint {
    std::string end;
    int endPart = -1;
    std::string begin;
    int beginPart = -1;
  };
  std::vector<FlaggedJoint> flaggedJoints;
  // Simplified compounds: the last joint of a compound, between a part
  // ending in `joint.end` and one beginning with `joint.begin` (their parts
  // held as a FlaggedJoint's), may be written `replacement` instead: foo +
  // bar as fozar for o, b and z. The joint written out stays forbidden.
  struct SimplifiedJoint {
    FlaggedJoint joint;
    std::string replacement;
  };
  std::vector<SimplifiedJoint> simplifiedJoints;
  // No compound that one of these replacements (first by second, anywhere)
  // turns into a word of the main dictionary.
  std::vector<std::pair<std::string, std::string>> replacements;
  // COMPOUNDRULEs: each part a rule-part file number and '*', '?' or 0.
  std::vector<std::vector<std::pair<int, char>>> rules;
  int ruleParts = 0;
  // Parts of one character (en_US's digits in ordinals), which no part file
  // can hold: the characters (Windows-1252) by part file number.
  std::map<int, std::string> oneByteParts;
};

// X.lpd's part file (X.begin.lpd ...) and manifest (X.compound); a path
// without .lpd gets the suffix added.
std::string CompoundPartPath(const std::string& mainPath, int part);
std::string CompoundManifestPath(const std::string& mainPath);
// Every file of compounds a build of `mainPath` may have left beside it:
// the manifest and each place's parts, and the rule parts there are.
std::vector<std::string> CompoundFilesBeside(const std::string& mainPath);

// The manifest as text, one setting a line; false when the write fails.
bool WriteCompoundManifest(std::FILE* out, const CompoundManifest& manifest);
// InputError naming `name` and the line for a manifest that is not one.
CompoundManifest ReadCompoundManifest(std::istream& in, const std::string& name);

}  // namespace lexiprobe::dictfile
