/*
 * Turns arguments into options and builds from them what a session needs: the plug-in's module, a
 * checker for each dictionary and a SpellChecker over them all. A personal list is first made into
 * a temporary dictionary, so that its words are checked by the same path as the others. Each layer
 * refers to the one before it, so they are built in that order and the destructor takes the
 * checkers down in reverse. SavePersonalList writes to the user's list, not to the temporary
 * dictionary.
 */
#include "cli/checking_session.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "cli/dictionary_search.h"
#include "cli/dictionary_writer.h"
#include "cli/input_error.h"
#include "cli/module_search.h"
#include "cli/plugin_checker.h"
#include "cli/replacing_file.h"
#include "cli/word_list_reader.h"
#include "minihost/host_error.h"
#include "minihost/module.h"

namespace fs = std::filesystem;

namespace lexiprobe::cli {

CheckingSession::Options CheckingSession::Parse(const Arguments& args, bool forEditors) {
  Options options;
  bool operandsOnly = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Moves the loop's own `i` on, so the value is not read again as an argument. Whatever follows
    // is taken, even if it starts with a dash.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) throw InputError(arg + " needs a value");
      return args[++i];
    };
    auto setEncoding = [&](const std::string& name) {
      auto encoding = ParseEncoding(name);
      if (encoding) {
        options.encoding = *encoding;
      } else if (!forEditors) {
        throw InputError("unknown encoding '" + name + "'");
      }
    };
    // A lone dash is an operand, and so is everything after "--", dashes or not.
    if (operandsOnly || (!arg.empty() && arg[0] != '-') || arg == "-") {
      options.operands.push_back(arg);
    } else if (arg.empty()) {
      // An empty argument from an editor is dropped; otherwise it counts as an operand.
      if (!forEditors) options.operands.push_back(arg);
    } else if (arg == "--") {
      operandsOnly = true;
    } else if (arg == "-d") {
      options.dictionaries.push_back(value());
    } else if (arg.rfind("-d", 0) == 0 && arg.size() > 2 && arg[2] != '-') {
      // -den_US names en_US.
      options.dictionaries.push_back(arg.substr(2));
    } else if (arg == "-p") {
      options.personalList = value();
    } else if (arg == "--encoding" || arg == "-i") {
      setEncoding(value());
    } else if (arg.rfind("--encoding=", 0) == 0) {
      // 11 is the length of "--encoding=".
      setEncoding(arg.substr(11));
    } else if (arg == "--byte-offsets") {
      options.byteOffsets = true;
    } else if (arg == "-a" || arg == "-l") {
      // The mode itself; chosen by the caller.
    } else if (arg == "-v" || arg == "-vv" || arg == "--version") {
      options.versionOnly = true;
    } else if (forEditors && (arg == "-m" || arg == "-B" || arg == "-C" || arg == "-S" || arg == "-t" ||
                              arg == "-n" || arg == "-H" || arg == "-P" || arg == "-x" || arg == "-s")) {
      // Flags editors pass to any ispell; nothing here depends on them.
    } else if (forEditors && (arg == "-T" || arg == "-w" || arg == "-W")) {
      // Read only to be passed over, or it would become an operand. With the value attached, as in
      // -Tlatin1, there is one argument and the next branch drops it.
      value();
    } else if (forEditors && arg.size() > 2 && (arg[1] == 'T' || arg[1] == 'w' || arg[1] == 'W')) {
    } else {
      throw InputError("unknown option '" + arg + "' (try --help)");
    }
  }
  if (options.dictionaries.empty()) options.dictionaries.push_back("en_US");
  return options;
}

namespace {

// The personal list as a dictionary of its own, in the temporary folder.
std::string BuildPersonalDictionary(const std::string& list) {
  DictionaryWriter writer;
  std::ifstream in(list, std::ios::binary);
  if (in) {
    WordListReader reader(in, list, Encoding::kUtf8);
    ListWord word;
    while (reader.Next(word)) {
      // Lines the reader marks to be skipped are left out without a message.
      if (word.skip == SkipReason::kNone) writer.Add(word.bytes);
    }
  } else if (fs::exists(list)) {
    // Only a list that exists but cannot be opened is an error; one not there yet gives a
    // dictionary without words.
    throw InputError(list + ": cannot read the personal word list");
  }
  writer.Finish();
  std::random_device random;
  // The random number keeps sessions running at the same time from sharing one file.
  const std::string path =
      (fs::temp_directory_path() / ("lexiprobe-personal-" + std::to_string(random()) + ".lpd")).string();
  ReplacingFile file(path);
  if (!writer.Write(file.stream())) throw InputError(path + ": write failed");
  file.Commit();
  return path;
}

}  // namespace

CheckingSession::CheckingSession(const Options& options) : personalList_(options.personalList) {
  const SearchEnvironment environment = SearchEnvironment::OfThisProcess();
  const std::string modulePath = FindModule(environment);
  try {
    module_ = std::make_unique<minihost::Module>(modulePath);
  } catch (const minihost::HostError& error) {
    // Becomes an InputError, like the other failures reported here.
    throw InputError(std::string("cannot load the plug-in: ") + error.what());
  }
  std::vector<WordChecker*> checkers;
  const auto folders = DictionaryFolders(environment);
  for (const std::string& name : options.dictionaries) {
    const std::string path = ResolveDictionary(name, folders);
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, path, name));
    // The plain pointer stays good while checkers_ grows, as the vector moves only its unique_ptrs
    // and not the checkers.
    checkers.push_back(checkers_.back().get());
  }
  if (personalList_) {
    personalDictionary_ = BuildPersonalDictionary(*personalList_);
    // Named after the user's list, so that messages do not show the temporary file. It comes last,
    // so it is asked only for words no dictionary before it finds.
    checkers_.push_back(std::make_unique<PluginChecker>(*module_, personalDictionary_, *personalList_));
    checkers.push_back(checkers_.back().get());
  }
  checker_ = std::make_unique<SpellChecker>(std::move(checkers));
}

CheckingSession::~CheckingSession() {
  // The SpellChecker goes first, as it holds plain pointers to the checkers. They go before the
  // file is removed, since Windows does not normally delete a file that is still open.
  checker_.reset();
  checkers_.clear();
  if (!personalDictionary_.empty()) {
    // Taking the error code keeps remove from throwing out of a destructor; a file that cannot be
    // removed stays behind.
    std::error_code ignored;
    fs::remove(personalDictionary_, ignored);
  }
}

// Reads the list again before writing it, so lines added to it since the session began are kept.
// The order stays, new words go to the end, and empty or repeated lines drop out. The words in
// `added` must be UTF-8, as BuildPersonalDictionary reads the list so.
void CheckingSession::SavePersonalList(const std::vector<std::string>& added) {
  if (!personalList_ || added.empty()) return;
  std::vector<std::string> words;
  std::set<std::string> seen;
  {
    // The block closes the list before it is replaced. A list that is not there reads as empty,
    // and the new one then holds the added words alone.
    std::ifstream in(*personalList_, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      // Without this, a word from a list with Windows line ends would not match the same word in
      // `added` and would be written twice.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty() && seen.insert(line).second) words.push_back(line);
    }
  }
  for (const std::string& word : added) {
    if (seen.insert(word).second) words.push_back(word);
  }
  ReplacingFile file(*personalList_);
  for (const std::string& word : words) std::fprintf(file.stream(), "%s\n", word.c_str());
  file.Commit();
}

}  // namespace lexiprobe::cli
