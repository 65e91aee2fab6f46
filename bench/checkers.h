#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lexiprobe::bench {

// What a checker is and what it opens; strings so that a child process can be
// handed the same description on its command line.
struct CheckerSetup {
  std::string kind;   // lexiprobe, hunspell, nuspell, aspell, hashset
  std::string label;  // as shown in tables
  std::string dict;   // .lpd, .aff, aspell "lang:xx" or "master:path", or a word list
  std::string extra;  // hunspell: the .dic; lexiprobe: the module
};

struct PassResult {
  std::size_t accepted = 0;
  std::size_t noAnswer = 0;  // lexiprobe: 0- and 1-byte words, and words it refuses
};

class Checker {
 public:
  virtual ~Checker() = default;
  // Opens the dictionary; may be called again after Close.
  virtual void Open() = 0;
  virtual void Close() = 0;
  // One pass over the stream. The loop lives in each checker so that no
  // virtual call is paid per word.
  virtual PassResult CheckAll(const std::vector<std::string>& tokens) = 0;
};

std::unique_ptr<Checker> MakeChecker(const CheckerSetup& setup);

// Per kind; defined in their own files.
std::unique_ptr<Checker> MakeLexiprobeChecker(const CheckerSetup& setup);
std::unique_ptr<Checker> MakePeerChecker(const CheckerSetup& setup);

}  // namespace lexiprobe::bench
