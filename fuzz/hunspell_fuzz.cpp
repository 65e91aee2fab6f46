// Any bytes as a hunspell dictionary: the part before the first "\n%%\n" is
// the .aff, the rest the .dic. Reading and expanding never crash or hang
// (an entry may make at most kMaxForms forms here), and every form is
// non-empty UTF-8; the same goes through the hunspell word-list source.
#include <cstdint>
#include <sstream>
#include <string>

#include "dictfile/hunspell/affix_file.h"
#include "dictfile/hunspell/dictionary_expander.h"
#include "dictfile/hunspell/source_error.h"
#include "dictfile/hunspell/unicode_text.h"
#include "fuzz/fuzz_check.h"

namespace hunspell = lexiprobe::hunspell;
using lexiprobe::fuzzing::Require;

namespace {

constexpr std::uint64_t kMaxForms = 20000;

struct Checks : hunspell::FormSink {
  std::u32string decoded;
  void Check(std::string_view form) {
    if (form.empty()) Require("an empty form");
    if (!hunspell::DecodeUtf8(form, decoded)) Require("a form that is not UTF-8");
  }
  void Word(std::string_view form, int affixes) override {
    Check(form);
    if (affixes < 0 || affixes > 3) Require("a form made of an odd number of affixes");
  }
  void Left(std::string_view form, hunspell::LeftOut) override { Check(form); }
  void Part(std::string_view form, unsigned positions) override {
    Check(form);
    if (positions == 0 || positions > 15) Require("a part with no place");
  }
  void RulePart(std::string_view form, std::size_t) override { Check(form); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find("\n%%\n");
  std::istringstream aff(input.substr(0, split));
  std::istringstream dic(split == std::string::npos ? std::string("1\nword\n") : input.substr(split + 4));
  try {
    const hunspell::AffixFile affixes = hunspell::ReadAffixFile(aff, "fuzz.aff");
    hunspell::DictionaryExpander expander(affixes, dic, "fuzz.dic", false, kMaxForms);
    Checks checks;
    expander.ReadAll(checks);
    for (const std::string& form : expander.forbidden()) checks.Check(form);
  } catch (const hunspell::SourceError& error) {
    if (std::string(error.what()).empty()) Require("an error without a message");
  }
  return 0;
}
