/*
 * Fills CheckingOptions from the arguments by way of a table that pairs each option's spellings
 * with an action. ParseOptions is given the table and the place for the operands; `forEditors`
 * decides which flags the table holds. The actions write to the local `options` by reference, so
 * they must not be kept beyond the call.
 */
#include "cli/checking_options.h"

#include "cli/messages.h"

namespace lexiprobe::cli {

CheckingOptions ParseCheckingOptions(const Arguments& args, bool forEditors) {
  CheckingOptions options;
  const auto ignore = [](const std::string&) {};
  std::vector<Option> known = {
      {"-d", Option::kValueMayBeAttached,
       [&](const std::string& name) { options.session.dictionaries.push_back(name); }},
      {"-p", Option::kValue, [&](const std::string& list) { options.session.personalList = list; }},
      {"-i --encoding", Option::kValue,
       [&](const std::string& name) {
         // For editors an unknown name leaves the encoding as it was.
         if (auto encoding = text::ParseEncoding(name)) {
           options.encoding = *encoding;
         } else if (!forEditors) {
           throw UsageError("unknown encoding '" + name + "'");
         }
       }},
      {"--byte-offsets", Option::kNoValue, [&](const std::string&) { options.byteOffsets = true; }},
      {"--lang", Option::kValue,
       [&](const std::string& name) {
         options.session.language = checking::ParseLanguage(name);
         // A name ParseLanguage does not know becomes kOther, so giving the option never leaves
         // the language unset.
         if (!options.session.language) options.session.language = checking::Language::kOther;
       }},
      {"--no-cache", Option::kNoValue, [&](const std::string&) { options.session.keepVerdicts = false; }},
      {"--no-compounds", Option::kNoValue, [&](const std::string&) { options.session.compounds = false; }},
      {"--mode", Option::kValue,
       [&](const std::string& mode) {
         if (mode == "tex") {
           options.tex = true;
         } else if (mode == "text") {
           options.tex = false;
         } else {
           // An error for editors too, unlike an unknown encoding.
           throw UsageError("unknown mode '" + mode + "' (tex or text)");
         }
       }},
      {"--fold-case", Option::kNoValue, [&](const std::string&) { options.session.caseRules = false; }},
      {"--dont-suggest", Option::kNoValue, [&](const std::string&) { options.session.suggest = false; }},
      {"-v -vv --version", Option::kNoValue, [&](const std::string&) { options.version = true; }},
      // The mode letters themselves, which may come among the options.
      {"-a -l", Option::kNoValue, ignore},
  };
  if (forEditors) {
    // What editors pass to any ispell; nothing here depends on it.
    known.push_back({"-m -B -C -S -n -H -P -x -s", Option::kNoValue, ignore});
    known.push_back({"-t", Option::kNoValue, [&](const std::string&) { options.tex = true; }});
    // These take a value, so they must be listed as doing so, or the value would pass for an
    // operand.
    known.push_back({"-T -w -W", Option::kValueMayBeAttached, ignore});
  }
  ParseOptions(args, known, options.operands);
  // Added only after parsing, so that a -d replaces en_US and does not join it.
  if (options.session.dictionaries.empty()) options.session.dictionaries.push_back("en_US");
  return options;
}

}  // namespace lexiprobe::cli
