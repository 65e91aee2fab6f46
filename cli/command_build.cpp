// build [LIST...]: word lists into a dictionary, written whole or not at all.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "cli/command_table.h"
#include "cli/messages.h"
#include "dictfile/case_table.h"
#include "dictfile/companion_set.h"
#include "dictfile/compound_manifest.h"
#include "dictfile/dictionary_file.h"
#include "dictfile/dictionary_writer.h"
#include "dictfile/replacing_file.h"
#include "dictfile/stored_bytes.h"
#include "dictfile/word_list_formats.h"
#include "platform/file_stamp.h"
#include "platform/standard_streams.h"
#include "suggest/dictionary_index.h"
#include "suggest/word_frequency.h"
#include "text/input_error.h"
#include "text/input_file.h"
#include "text/native_text.h"

namespace lexiprobe::cli {

namespace {

struct BuildOptions {
  std::optional<std::string> output;
  dictfile::ListOptions list;
  bool strict = false;
  bool showSkipped = false;
  bool index = true;
  std::vector<std::string> frequencies;
  std::vector<std::string> lists;
};

// The main dictionary and, for a language that forms compounds, its part
// dictionaries and how they join.
struct BuildOutput {
  dictfile::DictionaryWriter main;
  std::map<int, dictfile::DictionaryWriter> parts;
  std::optional<dictfile::CompoundManifest> compounds;
  // How the lists spell the main dictionary's words.
  dictfile::CaseTableWriter cases;
};

struct SkipTally {
  std::uint64_t count[dictfile::kSkipReasonCount] = {};
  std::string example[dictfile::kSkipReasonCount];
};

// Writes one file of the set: `write` puts the bytes into its stream and
// says whether all of them went.
template <typename Write>
void WriteInto(dictfile::ReplacingFile& file, const Write& write) {
  errno = 0;
  if (!write(file.stream())) throw text::InputError(file.WriteFailure(errno));
}

// What a build may hold of the words and their spellings while it reads
// its lists: a quarter more than Galician, the largest list that installs,
// holds at most (510 MiB), so that the build keeps within a gigabyte with
// its index. A list that needs more (Basque's affixes make 2.8 billion
// forms) is refused at the line it has reached, before memory runs out.
constexpr std::uint64_t kMaxHeldBytes = std::uint64_t{640} << 20;
constexpr std::uint64_t kHeldCheckEvery = 4096;

void CheckHeld(const std::string& name, std::size_t line, const BuildOutput& output,
               const suggest::WordCapitals& capitals) {
  std::uint64_t held = output.main.heldBytes() + output.cases.heldBytes() + capitals.heldBytes(kHeldCheckEvery);
  for (const auto& [part, writer] : output.parts) held += writer.heldBytes();
  if (held <= kMaxHeldBytes) return;
  throw text::InputError(name + ":" + std::to_string(line) + ": the words kept by this line take more than " +
                         std::to_string(kMaxHeldBytes >> 20) +
                         " MiB, more than a build may hold: the list makes too many words to store");
}

// How a word the slot holds after all is told later (DictionaryWriter::SetHeldLater).
constexpr unsigned char kKeepsCaseTag = 1;
constexpr unsigned char kLeftOutTag = 2;

// Reads one list into the writer, counting what cannot go in.
void ReadList(std::istream& in, const std::string& name, const BuildOptions& options, BuildOutput& output,
              SkipTally& tally, suggest::WordCapitals& capitals, const Invocation& invocation) {
  const auto words = dictfile::OpenWordList(in, name, options.list);
  const dictfile::CompoundManifest* compounds = words->Compounds();
  if (words->ChecksSharpS()) output.cases.SetCheckSharps(true);
  if (!words->Ignored().empty()) output.cases.SetIgnored(words->Ignored());
  if (words->MakesElisions()) output.cases.SetStoresElisions(true);
  output.cases.SetListsLetters();
  dictfile::ListWord word;
  for (std::uint64_t read = 0; words->Next(word); ++read) {
    if (read % kHeldCheckEvery == 0) CheckHeld(name, word.line, output, capitals);
    if (word.skip == dictfile::SkipReason::kNone) {
      if (word.part != dictfile::kMainWords) {
        output.parts[word.part].Add(word.bytes);
      } else if (word.forbidden) {
        output.main.Exclude(word.bytes);
        output.cases.Forbid(word.bytes);
        // Nor is a forbidden word ever made of parts.
        if (compounds) output.parts[dictfile::kForbiddenWords].Add(word.bytes);
      } else {
        // A word its full slot drops as it comes is told of nowhere else,
        // so that memory follows the words held, not the forms made.
        const unsigned char tag = (word.keepsCase ? kKeepsCaseTag : 0) |
                                  (output.cases.LeftOutAsElided(word.bytes, word.keepsCase) ? kLeftOutTag : 0);
        if (!output.main.Add(word.bytes, word.affixes, tag)) {
          output.cases.Pass(word.bytes, word.keepsCase);
          continue;
        }
        output.cases.Add(word.bytes, word.keepsCase);
        // An elided spelling left out came just after its small form
        // (l'école, l'École): the word is offered in small letters.
        if (options.index && !(tag & kLeftOutTag)) capitals.Note(word.bytes);
      }
      continue;
    }
    // A word of one letter is too short for the dictionary: the case
    // table keeps it.
    if (word.skip == dictfile::SkipReason::kTooShort && word.bytes.size() == 1 && word.part == dictfile::kMainWords) {
      if (word.forbidden) {
        output.cases.ForbidLetter(word.bytes);
      } else {
        output.cases.AddLetter(word.bytes, word.keepsCase);
      }
      continue;
    }
    if (word.forbidden) continue;
    const int reason = static_cast<int>(word.skip);
    const std::string where = name + ":" + std::to_string(word.line) + ": " + word.text;
    if (tally.count[reason]++ == 0) tally.example[reason] = where;
    if (options.showSkipped) {
      std::fprintf(stderr, "%s %s (%s)\n", dictfile::IsLeftOut(word.skip) ? "left out" : "skipped", where.c_str(),
                   dictfile::SkipReasonText(word.skip));
    }
  }
  if (in.bad()) throw text::InputError(name + ": read error");
  // Complete once the list is read (its parts of one character are in it).
  if (compounds && !output.compounds) output.compounds = *compounds;
  for (const std::string& note : words->Notes()) invocation.Warn(note);
}

// Standard input is `file`: `build -o l.lpd < l.lpd`.
bool StandardInputIs(const std::filesystem::path& file) {
  platform::FileStamp in, target;
  return platform::StampOfStandardInput(&in) && platform::StampOfPath(file, &target) && in.SameFile(target);
}

// The output may replace only a regular file, and none of the lists it is
// built from: the list would be lost.
void CheckOutput(const std::string& output, const std::vector<std::string>& lists) {
  dictfile::ReplacingFile::CheckReplaceable(output);
  const std::filesystem::path target = text::PathFromUtf8(dictfile::ReplacingFile::FinalTarget(output));
  for (const std::string& list : lists) {
    std::error_code error;
    const bool same =
        list == "-" ? StandardInputIs(target) : std::filesystem::equivalent(text::PathFromUtf8(list), target, error);
    if (same && !error) {
      throw text::InputError(output + ": is also the word list " + (list == "-" ? std::string("on stdin") : list) +
                             ": not replaced");
    }
  }
}

// The words lost (or, with `leftOut`, the forms deliberately left out) by reason.
std::string SkipSummary(const SkipTally& tally, bool leftOut, std::uint64_t& total) {
  std::string text;
  total = 0;
  for (int reason = 1; reason < dictfile::kSkipReasonCount; ++reason) {
    if (tally.count[reason] == 0 || dictfile::IsLeftOut(static_cast<dictfile::SkipReason>(reason)) != leftOut) continue;
    total += tally.count[reason];
    if (!text.empty()) text += ", ";
    text +=
        std::to_string(tally.count[reason]) + " " + dictfile::SkipReasonText(static_cast<dictfile::SkipReason>(reason));
  }
  return text;
}

// The part dictionaries and the manifest beside OUT, into the set; what
// the build says of them (nothing without compounds).
std::string WriteCompoundParts(const std::string& out, BuildOutput& output, dictfile::CompanionSet& set,
                               std::map<int, dictfile::ReplacingFile*>& written) {
  if (!output.compounds) return {};
  std::string stored;
  for (auto& [part, partWriter] : output.parts) {
    // A lambda may not capture a structured binding (C++17).
    const dictfile::DictionaryWriter& writer = partWriter;
    const dictfile::DictionaryWriter::Summary& summary = partWriter.Finish();
    const std::string path = dictfile::CompoundPartPath(out, part);
    dictfile::ReplacingFile& file = set.Add(path);
    WriteInto(file, [&](std::FILE* stream) { return writer.Write(stream); });
    written[part] = &file;
    stored += (stored.empty() ? "" : ", ") + text::Utf8FromPath(text::PathFromUtf8(path).filename()) + " " +
              std::to_string(summary.wordsStored);
    if (summary.slotFull > 0) stored += " (" + std::to_string(summary.slotFull) + " over 65535 in a slot dropped)";
  }
  const std::string manifestPath = dictfile::CompoundManifestPath(out);
  WriteInto(set.Add(manifestPath),
            [&](std::FILE* file) { return dictfile::WriteCompoundManifest(file, *output.compounds); });
  return "compound parts: " + stored + "; how they join: " + manifestPath;
}

// How the lists spell the words, beside OUT, for checking's case rules,
// into the set; what the build says of it.
std::string WriteCaseTable(const std::string& out, BuildOutput& output, dictfile::CompanionSet& set) {
  const std::string path = dictfile::CaseTablePath(out);
  WriteInto(set.Add(path), [&](std::FILE* file) { return output.cases.Write(file); });
  return path + ": case forms of " + std::to_string(output.cases.lines()) + " words";
}

BuildOptions ParseBuildOptions(const Arguments& args) {
  BuildOptions options;
  ParseOptions(args,
               {{"-o --output", Option::kValue, [&](const std::string& path) { options.output = path; }},
                {"-i --encoding", Option::kValue,
                 [&](const std::string& name) {
                   const auto encoding = text::ParseEncoding(name);
                   if (!encoding) throw UsageError("unknown encoding '" + name + "'");
                   options.list.encoding = *encoding;
                 }},
                {"--aff", Option::kValue, [&](const std::string& path) { options.list.affixFile = path; }},
                {"--stems-only", Option::kNoValue, [&](const std::string&) { options.list.stemsOnly = true; }},
                {"--strict", Option::kNoValue, [&](const std::string&) { options.strict = true; }},
                {"--show-skipped", Option::kNoValue, [&](const std::string&) { options.showSkipped = true; }},
                {"--frequency", Option::kValue, [&](const std::string& path) { options.frequencies.push_back(path); }},
                {"--no-index", Option::kNoValue, [&](const std::string&) { options.index = false; }}},
               options.lists);
  if (!options.output && platform::StandardOutputIsTerminal()) {
    throw UsageError("no output: give -o FILE (or redirect stdout)");
  }
  if (options.lists.empty()) options.lists.push_back("-");
  // Without -o there is no place beside the dictionary for an index.
  if (!options.output) options.index = false;
  return options;
}

// What the lists lost: the words that cannot be stored, and the forms left
// out on purpose, each with a count by reason.
struct Losses {
  std::uint64_t skipped = 0;
  std::string skipText;
  std::uint64_t leftOut = 0;
  std::string leftOutText;
};

// Warns of each kind of loss once (each word with --show-skipped was told
// as it came). Throws, before anything is written, when --strict forbids a
// loss or the file would outgrow the format.
Losses CheckLosses(const dictfile::DictionaryWriter::Summary& summary, const SkipTally& tally,
                   const BuildOptions& options, const Invocation& invocation) {
  for (const auto& overflow : summary.overflows) {
    invocation.Warn(dictfile::DescribeSlot(overflow.slot) + ": " + std::to_string(overflow.dropped) +
                    " words over 65535 dropped");
  }
  Losses losses;
  losses.skipText = SkipSummary(tally, false, losses.skipped);
  losses.leftOutText = SkipSummary(tally, true, losses.leftOut);
  for (int reason = 1; reason < dictfile::kSkipReasonCount; ++reason) {
    if (!tally.example[reason].empty() && !options.showSkipped) {
      const auto why = static_cast<dictfile::SkipReason>(reason);
      invocation.Warn(std::string(dictfile::IsLeftOut(why) ? "left out " : "skipped ") +
                      std::to_string(tally.count[reason]) + " " + dictfile::SkipReasonText(why) + ", first " +
                      tally.example[reason]);
    }
  }
  if (options.strict && losses.skipped > 0) {
    throw text::InputError("--strict: " + std::to_string(losses.skipped) + " words cannot be stored (" +
                           losses.skipText + "); nothing written");
  }
  if (summary.fileSize > 0xFFFFFFFFu) {
    throw text::InputError("the dictionary would be " + std::to_string(summary.fileSize) +
                           " bytes, beyond the 32-bit offsets of the format");
  }
  return losses;
}

// The suggestion index of the dictionary in the set (made from its file as
// written, so that it holds exactly its words), into the set; what the
// build says of it.
std::string WriteIndex(const std::string& out, dictfile::CompanionSet& set, const suggest::WordFrequency& frequency,
                       const suggest::WordCapitals& capitals) {
  const std::string indexPath = suggest::SuggestionIndex::PathFor(out);
  set.main().Close();
  const std::string image = suggest::BuildIndexImage(set.mainTemporaryPath(), &frequency, &capitals);
  WriteInto(set.Add(indexPath),
            [&](std::FILE* file) { return std::fwrite(image.data(), 1, image.size(), file) == image.size(); });
  return indexPath + ": suggestion index, " + std::to_string(image.size()) + " bytes" +
         (frequency.size() ? ", with word frequencies" : "");
}

// The indexes of the part files written, into the set: the compound search
// reads the parts' words through them. A part is as common as the words it
// begins, or the words it ends.
void WritePartIndexes(const std::string& out, const std::map<int, dictfile::ReplacingFile*>& written,
                      const suggest::WordFrequency& frequency, dictfile::CompanionSet& set) {
  const suggest::WordFrequency beginnings = frequency.Pieces(true, false);
  const suggest::WordFrequency endings = frequency.Pieces(false, true);
  for (const auto& [part, file] : written) {
    if (part >= dictfile::kForbiddenWords) continue;
    file->Close();
    const bool ending =
        part == dictfile::kEndParts || part == dictfile::kEndCapitalParts || part == dictfile::kEndOfCapitalisedParts;
    const std::string image = suggest::BuildIndexImage(file->temporaryPath(), ending ? &endings : &beginnings, nullptr);
    WriteInto(set.Add(suggest::SuggestionIndex::PathFor(dictfile::CompoundPartPath(out, part))),
              [&](std::FILE* stream) { return std::fwrite(image.data(), 1, image.size(), stream) == image.size(); });
  }
}

// The dictionary into -o's file with every companion beside it (compound
// parts and their indexes, manifest, index), replaced as one set: nothing of an earlier build
// stays to be mixed with this one. Or to standard output. Returns what is
// said of the index, after the summary.
std::string WriteDictionary(const BuildOptions& options, std::unique_ptr<BuildOutput> written,
                            const suggest::WordFrequency& frequency, const suggest::WordCapitals& capitals,
                            const Invocation& invocation) {
  BuildOutput& output = *written;
  if (!options.output) {
    if (!output.main.Write(stdout)) {
      throw text::InputError(std::string("stdout: write failed: ") + std::strerror(errno));
    }
    if (output.compounds) {
      invocation.Warn("the compound parts need a file name (-o): written only the dictionary, without compounds");
    }
    return {};
  }
  const std::string& out = *options.output;
  dictfile::CompanionSet set(out);
  WriteInto(set.main(), [&](std::FILE* file) { return output.main.Write(file); });
  std::map<int, dictfile::ReplacingFile*> partsWritten;
  const std::string partsNote = WriteCompoundParts(out, output, set, partsWritten);
  for (const std::string& path : dictfile::CompoundFilesBeside(out)) {
    set.Owns(path);
    if (path != dictfile::CompoundManifestPath(out)) set.Owns(suggest::SuggestionIndex::PathFor(path));
  }
  set.Owns(suggest::SuggestionIndex::PathFor(out));
  const std::string caseNote = WriteCaseTable(out, output, set);
  // The words are in the files now: let them go before the indexes are made.
  written.reset();
  std::string indexNote;
  if (options.index) {
    indexNote = WriteIndex(out, set, frequency, capitals);
    WritePartIndexes(out, partsWritten, frequency, set);
  }
  const std::vector<std::string> removed = set.Commit();
  if (!partsNote.empty()) invocation.Warn(partsNote);
  for (const std::string& path : removed) invocation.Warn("removed " + path + " of an earlier build");
  std::fprintf(stderr, "%s\n", caseNote.c_str());
  return indexNote;
}

void PrintSummary(const std::string& name, const dictfile::DictionaryWriter::Summary& summary, const Losses& losses) {
  std::string leftOutPart;
  if (losses.leftOut > 0) {
    leftOutPart = ", " + std::to_string(losses.leftOut) + " forms left out (" + losses.leftOutText + ")";
  }
  if (summary.excluded > 0) leftOutPart += ", " + std::to_string(summary.excluded) + " forbidden taken out";
  const bool skipped = losses.skipped > 0;
  std::fprintf(stderr,
               "%s: %llu words stored, %llu skipped%s%s%s%s, %llu duplicates merged, %llu bytes, "
               "largest bucket %u bytes\n",
               name.c_str(), static_cast<unsigned long long>(summary.wordsStored),
               static_cast<unsigned long long>(losses.skipped), skipped ? " (" : "", losses.skipText.c_str(),
               skipped ? ")" : "", leftOutPart.c_str(), static_cast<unsigned long long>(summary.duplicates),
               static_cast<unsigned long long>(summary.fileSize), summary.largestBucket);
}

}  // namespace

int RunBuild(const Invocation& invocation) {
  const BuildOptions options = ParseBuildOptions(invocation.args);
  if (options.output) CheckOutput(*options.output, options.lists);
  suggest::WordFrequency frequency;
  if (options.index) {
    for (const std::string& path : options.frequencies) frequency.Load(path);
  }
  // Let go before the index is made: the words are then in the file.
  auto output = std::make_unique<BuildOutput>();
  suggest::WordCapitals capitals;
  // A form that came when its word was among those its slot had not sorted
  // yet is told of when the slot finds it.
  output->main.SetHeldLater([&](std::string_view bytes, unsigned char tag) {
    output->cases.AddLater(bytes, tag & kKeepsCaseTag, tag & kLeftOutTag);
    if (options.index && !(tag & kLeftOutTag)) capitals.Note(bytes);
  });
  SkipTally tally;
  for (const std::string& list : options.lists) {
    if (list == "-") {
      ReadList(std::cin, "stdin", options, *output, tally, capitals, invocation);
      continue;
    }
    std::ifstream in;
    text::OpenInputFile(list, in, text::InputKind::kStream);
    ReadList(in, list, options, *output, tally, capitals, invocation);
  }
  const dictfile::DictionaryWriter::Summary summary = output->main.Finish();
  tally.count[static_cast<int>(dictfile::SkipReason::kSlotFull)] = summary.slotFull;
  const Losses losses = CheckLosses(summary, tally, options, invocation);
  std::vector<std::uint32_t> fullSlots;
  for (const auto& overflow : summary.overflows) fullSlots.push_back(overflow.slot);
  output->cases.SetFullSlots(std::move(fullSlots));
  // Of a word dropped after its forms came, nothing is told.
  if (!summary.overflows.empty()) {
    output->cases.KeepOnly(
        [&](std::string_view lowered) { return output->main.Stores(dictfile::NormaliseScriptWord(lowered)); });
  }
  // A word listed in small letters too is offered so, whichever spelling
  // came first.
  if (options.index) {
    for (const std::string& word : output->cases.AlsoSpelledSmall())
      capitals.Set(dictfile::NormaliseScriptWord(word), 0);
  }
  const std::string indexNote = WriteDictionary(options, std::move(output), frequency, capitals, invocation);
  PrintSummary(options.output.value_or("stdout"), summary, losses);
  if (!indexNote.empty()) std::fprintf(stderr, "%s\n", indexNote.c_str());
  return 0;
}

}  // namespace lexiprobe::cli
