// The program where it meets its environment: dictionaries that change while
// they are open, folders and file names beyond ASCII (the wide-character API
// on Windows), bytes that text mode would take for the end of input, paths
// too long for the plug-in, and the personal list's file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <system_error>
#include <thread>

#include "tests/cli/program_runner.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

namespace lexiprobe::cli_test {
namespace {

fs::path Path(const std::string& utf8) { return fs::u8path(utf8); }

void Build(const std::string& output, const std::string& words) {
  const RunResult run = RunProgram({"build", "-o", output}, words);
  ASSERT_EQ(run.exitCode, 0) << run.err;
}

// The answer lines to one line of text (up to the empty line that ends it).
std::vector<std::string> Answer(Conversation& editor, const std::string& line) {
  editor.Send(line);
  std::vector<std::string> answer;
  std::string got;
  while (editor.ReadLine(got) && !got.empty()) answer.push_back(got);
  return answer;
}

class EnvironmentProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    Build(dict, "apple\nzebra\n");
    Build(other, "mango\nkiwi\nzebra\n");
  }
  TempDirectory dir;
  const std::string dict = dir / "d.lpd";
  const std::string other = dir / "other.lpd";
};

// The old index with the new file's buckets would answer for neither file;
// the program opens the dictionary again before the next line.
TEST_F(EnvironmentProgram, ADictionaryRewrittenOrReplacedDuringAPipeIsOpenedAgainBeforeTheNextLine) {
  Conversation editor({"-a", "-d", dict});
  std::string banner;
  ASSERT_TRUE(editor.ReadLine(banner));
  EXPECT_EQ(Answer(editor, "apple mango"), (std::vector<std::string>{"*", "# mango 6"}));

  bool rewritten = true;
  try {
    WriteFile(dict, ReadFile(other));  // in place: the same file, new bytes
  } catch (const std::exception&) {
    rewritten = false;
  }
#if defined(_WIN32)
  EXPECT_FALSE(rewritten) << "a dictionary open for reading was written to";
#else
  ASSERT_TRUE(rewritten);
  EXPECT_EQ(Answer(editor, "apple mango"), (std::vector<std::string>{"# apple 0", "*"}));
#endif
  // lexiprobe build replaces its output by a rename.
#if defined(_WIN32)
  // Windows lets no file open for reading be replaced: the build says so,
  // the old file stays, and the session goes on with it.
  const RunResult replaced = RunProgram({"build", "-o", dict}, "mango\n");
  EXPECT_EQ(replaced.exitCode, 2);
  EXPECT_THAT(replaced.err, HasSubstr(dict + ": cannot replace"));
#else
  Build(dict, "apple\nzebra\n");
#endif
  EXPECT_EQ(Answer(editor, "apple mango"), (std::vector<std::string>{"*", "# mango 6"}));
  EXPECT_EQ(editor.Finish(), 0) << editor.errors();
}

TEST_F(EnvironmentProgram, ADictionaryCutShortDuringAPipeIsReportedNeverACrash) {
  Build(dict, "apple\nzebra\nbanana\ncherry\n");
  Conversation editor({"-a", "-d", dict});
  std::string banner;
  ASSERT_TRUE(editor.ReadLine(banner));
  EXPECT_EQ(Answer(editor, "cherry"), std::vector<std::string>{"*"});
  std::error_code cut;
  fs::resize_file(Path(dict), 63112 + 3, cut);
#if defined(_WIN32)
  EXPECT_TRUE(cut) << "a dictionary open for reading was cut short";
  EXPECT_EQ(Answer(editor, "cherry"), std::vector<std::string>{"*"});
  EXPECT_EQ(editor.Finish(), 0) << editor.errors();
#else
  ASSERT_FALSE(cut) << cut.message();
  // The index still opens; the bucket of "zebra" is gone.
  editor.Send("zebra");
  std::string line;
  while (editor.ReadLine(line)) {
  }
  EXPECT_EQ(editor.Finish(), 2);
  EXPECT_THAT(editor.errors(), HasSubstr(dict + ": "));
  EXPECT_THAT(editor.errors(), Not(HasSubstr("Unknown error")));
#endif
}

// Moved or deleted while -a runs, a dictionary keeps answering, and its
// words are still suggested: the session holds every file it needs open,
// not its name. (Windows lets no file open for reading be moved or deleted.)
#if !defined(_WIN32)
TEST_F(EnvironmentProgram, ADictionaryMovedOrDeletedDuringAPipeKeepsAnswering) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "deleted" : "moved");
    Build(dict, "apple\nzebra\n");
    Conversation editor({"-a", "-d", dict});
    std::string banner;
    ASSERT_TRUE(editor.ReadLine(banner));
    EXPECT_EQ(Answer(editor, "apple"), (std::vector<std::string>{"*"}));
    // The index goes as well: suggestions come from the dictionary's words.
    fs::remove(Path(dir / "d.lps"));
    if (deleted) {
      fs::remove(Path(dict));
    } else {
      fs::rename(Path(dict), Path(dir / "elsewhere.lpd"));
    }
    EXPECT_EQ(Answer(editor, "aple zebra"), (std::vector<std::string>{"& aple 1 0: apple", "*"}));
    EXPECT_EQ(Answer(editor, "zebr"), (std::vector<std::string>{"& zebr 1 0: zebra"}));
    EXPECT_EQ(editor.Finish(), 0) << editor.errors();
    EXPECT_EQ(editor.errors(), "");
  }
}

// Rebuilt while -a runs, a dictionary brings its own compounds: its
// manifest is read again and its parts opened anew, none of the earlier
// build's kept.
TEST_F(EnvironmentProgram, ARebuildDuringAPipeBringsItsOwnCompoundRules) {
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDFLAG Y\nCOMPOUNDMIN 3\n");
  WriteFile(dir / "de.dic", "3\nhand/Y\nbuch/Y\nzug\n");
  const std::string de = dir / "de.lpd";
  ASSERT_EQ(RunProgram({"build", "-o", de, dir / "de.dic"}).exitCode, 0);
  Conversation editor({"-a", "--dont-suggest", "-d", de});
  std::string banner;
  ASSERT_TRUE(editor.ReadLine(banner));
  EXPECT_EQ(Answer(editor, "handbuch handzug"), (std::vector<std::string>{"*", "# handzug 9"}));
  // Parts of four letters at least: handbuch is no compound any more.
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDFLAG Y\nCOMPOUNDMIN 5\n");
  ASSERT_EQ(RunProgram({"build", "-o", de, dir / "de.dic"}).exitCode, 0);
  EXPECT_EQ(Answer(editor, "handbuch handzug"), (std::vector<std::string>{"# handbuch 0", "# handzug 9"}));
  // Compounds where there were none, and other parts.
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDFLAG Y\nCOMPOUNDMIN 3\n");
  WriteFile(dir / "de.dic", "3\nhand/Y\nbuch\nzug/Y\n");
  ASSERT_EQ(RunProgram({"build", "-o", de, dir / "de.dic"}).exitCode, 0);
  EXPECT_EQ(Answer(editor, "handbuch handzug"), (std::vector<std::string>{"# handbuch 0", "*"}));
  EXPECT_EQ(editor.Finish(), 0) << editor.errors();
}
#endif

// What lies where a dictionary's manifest or part file belongs must be a
// regular file: a folder, a FIFO (which would block) or a device (which
// never ends) is refused naming it, as is a manifest larger than any build
// writes.
TEST_F(EnvironmentProgram, WhatIsNoRegularFileBesideADictionaryIsRefused) {
  WriteFile(dir / "de.aff", "SET UTF-8\nCOMPOUNDFLAG Y\n");
  WriteFile(dir / "de.dic", "2\nhand/Y\nbuch/Y\n");
  const std::string de = dir / "de.lpd";
  ASSERT_EQ(RunProgram({"build", "-o", de, dir / "de.dic"}).exitCode, 0);
  const std::string manifest = ReadFile(dir / "de.compound");
  const struct {
    const char* file;
    const char* what;  // "folder", "fifo", "zero" or "large"
  } cases[] = {
    {"de.compound", "folder"},
    {"de.middle.lpd", "folder"},
    {"de.compound", "large"},
#if !defined(_WIN32)
    {"de.compound", "fifo"},
    {"de.compound", "zero"},
    {"de.end.lpd", "fifo"},
#endif
  };
  for (const auto& [file, what] : cases) {
    SCOPED_TRACE(std::string(file) + " " + what);
    const std::string path = dir / file;
    const std::string kept = ReadFile(path);
    fs::remove(Path(path));
    const std::string kind = what;
    if (kind == "folder") fs::create_directory(Path(path));
    if (kind == "large") WriteFile(path, manifest + std::string(5 << 20, '#'));
#if !defined(_WIN32)
    if (kind == "fifo") {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    }
    if (kind == "zero") fs::create_symlink("/dev/zero", Path(path));
#endif
    const RunResult run = RunProgram({"check", "-d", de, "handbuch"});
    EXPECT_EQ(run.exitCode, 2) << run.out;
    // (The path as the program found it, with the system's separators.)
    EXPECT_THAT(run.err,
                HasSubstr(std::string(file) + (kind == "large" ? ": larger than 4 MiB" : ": not a regular file")));
    fs::remove_all(Path(path));
    WriteFile(path, kept);
  }
  EXPECT_EQ(RunProgram({"check", "-d", de, "handbuch"}).out, "handbuch: correct\n");
}

// The suggestion index is read whole when it is first needed, through its
// own reads: cut short, emptied or replaced by another dictionary's under a
// running pipe, it never ends the session; the next line opens what is
// there, and another dictionary's index is not taken for this one's.
TEST_F(EnvironmentProgram, ASuggestionIndexCutShortEmptiedOrReplacedDuringAPipeNeverEndsIt) {
  const std::string index = dir / "d.lps";
  Conversation editor({"-a", "-d", dict});
  std::string banner;
  ASSERT_TRUE(editor.ReadLine(banner));
  const std::vector<std::string> apple = {"& aple 1 0: apple"};
  EXPECT_EQ(Answer(editor, "aple"), apple);
  const auto size = fs::file_size(Path(index));
  for (const std::uintmax_t cut : {size / 2, std::uintmax_t{0}}) {
    std::error_code error;
    fs::resize_file(Path(index), cut, error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(Answer(editor, "aple"), apple) << "cut to " << cut;
  }
  // Written over in place, as cp does.
  WriteFile(index, ReadFile(dir / "other.lps"));
  EXPECT_EQ(Answer(editor, "aple"), apple);
  EXPECT_EQ(editor.Finish(), 0) << editor.errors();
  EXPECT_THAT(editor.errors(), HasSubstr("d.lps: no usable suggestion index"));
}

#if !defined(_WIN32)
// A FIFO where the index belongs would block a reader for ever, a directory
// is no index: neither is read, and suggestions come all the same.
TEST_F(EnvironmentProgram, AFifoOrADirectoryWhereTheSuggestionIndexBelongsIsPassedOver) {
  const std::string index = dir / "d.lps";
  fs::remove(Path(index));
  ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
  RunResult run = RunProgram({"-a", "-d", dict}, "aple\n");
  EXPECT_THAT(run.out, HasSubstr("& aple 1 0: apple\n")) << run.err;
  EXPECT_THAT(run.err, HasSubstr("d.lps: no usable suggestion index"));
  fs::remove(Path(index));
  fs::create_directory(Path(index));
  run = RunProgram({"-a", "-d", dict}, "aple\n");
  EXPECT_THAT(run.out, HasSubstr("& aple 1 0: apple\n")) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
}
#endif

// A dictionary without an index: the first session makes one from its
// words and keeps it in the user's data folder, the next reads it there; a
// data folder that cannot be written leaves it in memory. Suggestions come
// every time, and the note at the end says how to make a better one.
TEST_F(EnvironmentProgram, AnIndexMadeForADictionaryWithoutOneIsKeptInTheUsersDataFolder) {
  fs::remove(Path(dir / "d.lps"));
  const std::vector<std::string> data = {"XDG_DATA_HOME=" + dir / "data"};
  RunResult run = RunProgram({"-a", "-d", dict}, "aple\n", data);
  EXPECT_THAT(run.out, HasSubstr("& aple 1 0: apple\n")) << run.err;
  EXPECT_THAT(run.err, HasSubstr("d.lps: no usable suggestion index"));
  const fs::path indexes = Path(dir / "data/lexiprobe/indexes");
  const std::vector<fs::path> kept{fs::directory_iterator(indexes), fs::directory_iterator()};
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_THAT(run.err, HasSubstr(kept[0].filename().u8string()));
  const auto longAgo = fs::last_write_time(kept[0]) - std::chrono::hours(24 * 365);
  fs::last_write_time(kept[0], longAgo);
  run = RunProgram({"-a", "-d", dict}, "aple\n", data);
  EXPECT_THAT(run.out, HasSubstr("& aple 1 0: apple\n")) << run.err;
  EXPECT_EQ(fs::last_write_time(kept[0]), longAgo) << "read, not made again";
  EXPECT_FALSE(fs::exists(Path(dir / "d.lps")));

  WriteFile(dir / "blocked", "");
  run = RunProgram({"-a", "-d", dict}, "aple\n", {"XDG_DATA_HOME=" + dir / "blocked"});
  EXPECT_THAT(run.out, HasSubstr("& aple 1 0: apple\n")) << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("d.lps: no usable suggestion index"));
  EXPECT_THAT(run.err, Not(HasSubstr("blocked")));
}

// In a folder named beyond ASCII, as "C:\Programme\" is not on every system.
TEST_F(EnvironmentProgram, FoldersAndFilesNamedBeyondAsciiWork) {
  const std::string folder = dir / "Programm\xC3\xA9";
  fs::create_directory(Path(folder));
  const std::string program = folder + "/" + Path(ProgramPath()).filename().u8string();
  fs::copy_file(Path(ProgramPath()), Path(program));
  fs::copy_file(Path(LEXIPROBE_MODULE_PATH), Path(folder + "/" + Path(LEXIPROBE_MODULE_PATH).filename().u8string()));
  Build(folder + "/en_US.lpd", "hello\n");
  Build(folder + "/caf\xC3\xA9.lpd", "bonjour\n");
  const std::string list = folder + "/w\xC3\xB6rter.txt";
  WriteFile(list, "zorgle\n");

  RunResult run = RunProgramAt(program, {"check", "hello"});
  EXPECT_EQ(run.out, "hello: correct\n") << run.err;
  run = RunProgramAt(program, {"-D"});
  EXPECT_THAT(run.out, HasSubstr("caf\xC3\xA9\t"));
  EXPECT_THAT(run.out, HasSubstr("Programm\xC3\xA9"));
  run = RunProgramAt(program, {"check", "-d", "caf\xC3\xA9", "-d", folder + "/caf\xC3\xA9.lpd", "bonjour"});
  EXPECT_EQ(run.out, "bonjour: correct\n") << run.err;
  run = RunProgramAt(program, {"check", "-p", list, "zorgle"});
  EXPECT_EQ(run.out, "zorgle: correct\n") << run.err;
  run = RunProgramAt(program, {"-a", "-p", list}, "*blorp\n#\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadFile(list), "zorgle\nblorp\n");
  // The two dictionaries' suggestion indexes and case tables are beside them.
  EXPECT_TRUE(fs::exists(Path(folder + "/caf\xC3\xA9.lps")));
  EXPECT_TRUE(fs::exists(Path(folder + "/caf\xC3\xA9.case")));
  EXPECT_EQ(std::distance(fs::directory_iterator(Path(folder)), {}), 9) << "no file under a garbled name";
}

// Windows reads standard input in text mode unless told otherwise, and
// there byte 0x1A ends it.
TEST_F(EnvironmentProgram, ByteOneAIsTextLikeAnyOther) {
  RunResult run = RunProgram({"-l", "-d", dict}, "wrld\x1Azebra\nwrld\n");
  EXPECT_EQ(run.out, "wrld\nwrld\n") << run.err;
  run = RunProgram({"-a", "-d", dict}, "wrld\x1Awrld\n");
  EXPECT_THAT(run.out, HasSubstr("# wrld 0\n# wrld 5\n\n"));
}

// The plug-in takes 511 bytes of path; cut there, this one names a decoy.
TEST_F(EnvironmentProgram, APathTooLongForThePluginIsRefusedNeverOpenedCutShort) {
  const std::string folder = dir / (std::string(200, 'd') + "/" + std::string(200, 'e') + "/");
  const std::string longPath = folder + std::string(600 - folder.size(), 'x');
#if !defined(_WIN32)
  // Windows takes no path this long through the plain wide-character API.
  fs::create_directories(Path(folder));
  Build(longPath.substr(0, 511), "wrld\n");
  Build(longPath, "hello\n");
#endif
  const RunResult run = RunProgram({"check", "-d", longPath, "wrld"});
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_THAT(run.err, HasSubstr("too long for the plug-in (600 bytes; at most 511)")) << run.err;
}

TEST_F(EnvironmentProgram, APersonalListThatIsAFolderIsNamedPlainly) {
  fs::create_directory(Path(dir / "words"));
  const RunResult run = RunProgram({"check", "-d", dict, "-p", dir / "words", "apple"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "lexiprobe check: " + (dir / "words") + ": is a directory\n");
}

// A save that fails leaves the session going and is told once, at the end:
// never in the middle of what the editor reads.
TEST_F(EnvironmentProgram, AFailedSaveIsReportedAtTheEndAndTheSessionGoesOn) {
  const std::string list = dir / "no/such/folder/words.txt";
  Conversation editor({"-a", "-d", dict, "-p", list});
  std::string banner;
  ASSERT_TRUE(editor.ReadLine(banner));
  editor.Send("*blorp");
  editor.Send("#");
  EXPECT_EQ(Answer(editor, "blorp wrld"), (std::vector<std::string>{"*", "# wrld 6"}));
  EXPECT_EQ(editor.Finish(), 2);
  EXPECT_THAT(editor.errors(), HasSubstr("personal list not saved: " + list + ": cannot create"));
  EXPECT_EQ(std::count(editor.errors().begin(), editor.errors().end(), '\n'), 1) << editor.errors();
}

// A word the list reader would refuse (a line too long) or cut (a slash) is
// not saved: the next session would fail on it or find another word.
TEST_F(EnvironmentProgram, OnlyWordsThatReadBackAreSaved) {
  const std::string list = dir / "words.txt";
  WriteFile(list, "zorgle\n");
  const std::string huge(5000, 'x');
  RunResult run = RunProgram({"-a", "-d", dict, "-p", list}, "*" + huge + "\n*and/or\n*blorp\n#\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr("2 word(s) not saved"));
  EXPECT_EQ(ReadFile(list), "zorgle\nblorp\n");
  run = RunProgram({"check", "-d", dict, "-p", list, "blorp", "zorgle"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(EnvironmentProgram, BuildRefusesToReplaceOneOfItsOwnLists) {
  const std::string list = dir / "list.txt";
  WriteFile(list, "apple\n");
  const RunResult run = RunProgram({"build", "-o", list, list});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_THAT(run.err, HasSubstr(list + ": is also the word list " + list + ": not replaced"));
  EXPECT_EQ(ReadFile(list), "apple\n");
}

// A killed build leaves its temporary file; the next build of the same
// output clears it (its process is gone: no such process number).
TEST_F(EnvironmentProgram, ABuildClearsWhatAKilledBuildLeftBehind) {
  const std::string leftover = dict + ".tmp2000000000-12345";
  const std::string young = dict + ".tmp2000000000-54321";
  WriteFile(leftover, "half a dictionary");
  WriteFile(young, "still being written?");
  fs::last_write_time(Path(leftover), fs::file_time_type::clock::now() - std::chrono::minutes(5));
  Build(dict, "apple\n");
  EXPECT_FALSE(fs::exists(Path(leftover)));
  EXPECT_TRUE(fs::exists(Path(young))) << "a fresh one may belong to a build on another machine";
}

#if !defined(_WIN32)
mode_t Mode(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Saving keeps the list private and where it is: its mode, and a link to it.
TEST_F(EnvironmentProgram, SavingKeepsTheListsModeAndItsLink) {
  const std::string real = dir / "real.txt";
  const std::string link = dir / "link.txt";
  WriteFile(real, "zorgle\n");
  ::chmod(real.c_str(), 0600);
  fs::create_symlink("real.txt", link);
  ASSERT_EQ(RunProgram({"-a", "-d", dict, "-p", link}, "*blorp\n#\n").exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), "zorgle\nblorp\n");
  EXPECT_EQ(Mode(real), 0600u);

  const std::string fresh = dir / "fresh.txt";
  ASSERT_EQ(RunProgram({"-a", "-d", dict, "-p", fresh}, "*blorp\n#\n").exitCode, 0);
  EXPECT_EQ(Mode(fresh), 0600u) << "a new personal list is the user's alone";
}

// The dictionary made from the list is gone from the temporary folder as
// soon as the plug-in holds it: nothing to read for others, nothing left
// for a signal, even SIGKILL, to strand.
TEST_F(EnvironmentProgram, ThePersonalDictionaryLeavesNothingInTheTemporaryFolder) {
  const std::string temporary = dir / "tmp";
  fs::create_directory(temporary);
  WriteFile(dir / "words.txt", "zorgle\n");
  for (const int signal : {0, SIGTERM, SIGKILL}) {
    SCOPED_TRACE(signal);
    Conversation editor({"-a", "-d", dict, "-p", dir / "words.txt"}, {"TMPDIR=" + temporary});
    std::string line;
    ASSERT_TRUE(editor.ReadLine(line));
    EXPECT_EQ(Answer(editor, "zorgle"), std::vector<std::string>{"*"});
    EXPECT_TRUE(fs::is_empty(temporary));
    if (signal != 0) ::kill(editor.pid(), signal);
    editor.Finish();
    EXPECT_TRUE(fs::is_empty(temporary));
  }
}

// Opening a FIFO for reading waits for a writer: every command refuses one
// before it would open it, and build replaces nothing that is not a file.
TEST_F(EnvironmentProgram, AFifoIsRefusedWhereAFileIsReadOrReplaced) {
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> commands = {
      {"check", "-d", fifo, "apple"},
      {"verify", fifo},
      {"info", fifo},
      {"dump", fifo},
      // Never a device here: a program that replaced it would break the machine.
      {"check", "-d", dict, "-p", fifo, "apple"},
      {"build", "-o", fifo, dict}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[command.size() - 2]);
    // A writer that lets a blocked open go, so that the test ends either way.
    std::promise<void> finished;
    std::thread unblock([&, done = finished.get_future()] {
      if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
      ADD_FAILURE() << "blocked on the FIFO";
      const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
    });
    const RunResult run = RunProgram(command);
    finished.set_value();
    unblock.join();
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_THAT(run.err, HasSubstr("not a regular file"));
  }
}

// -l checks each file against the dictionary as it is when the file begins.
TEST_F(EnvironmentProgram, ListOpensAChangedDictionaryAgainBeforeTheNextFile) {
  const std::string fifo = dir / "first.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteFile(dir / "second.txt", "apple mango\n");
  RunResult run;
  std::thread lister([&] { run = RunProgram({"-l", "-d", dict, fifo, dir / "second.txt"}); });
  {
    std::ofstream first(fifo);
    // More than a pipe holds: once it is written, the first file is being
    // read, so the dictionary of its start is open.
    for (int i = 0; i < 30000; ++i) first << "apple\n";
    first << std::flush;
    Build(dict, "mango\n");  // replaced while the first file is read
    first << "mango\n";
  }
  lister.join();
  EXPECT_EQ(run.out, fifo + ":mango\n" + dir / "second.txt:apple\n") << run.err;
}
#endif

}  // namespace
}  // namespace lexiprobe::cli_test
