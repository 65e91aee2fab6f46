// The module file itself, loaded and driven through its exports.
#include "minihost/module.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "minihost/host_codes.h"
#include "minihost/host_error.h"
#include "tests/minihost/allocation_counter.h"
#include "tests/support/dict_image.h"
#include "tests/support/temp_directory.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using ::testing::HasSubstr;

namespace lexiprobe::minihost {

// Readable failures for the values calls return.
void PrintTo(const ScriptValue& value, std::ostream* out) {
  // GoogleTest finds this overload by argument-dependent lookup, so it has to stay in
  // ScriptValue's namespace and not move into testing below.
  switch (value.kind) {
    case ScriptValue::Kind::Void: *out << "void"; break;
    case ScriptValue::Kind::Integer: *out << "integer " << value.integer; break;
    case ScriptValue::Kind::String: *out << "string \"" << value.text << '"'; break;
  }
}

namespace testing {
namespace {

using lexiprobe::testing::TempDirectory;
using lexiprobe::testing::WriteDictionary;
using lexiprobe::testing::WriteIncompatibleDictionary;

const std::string kModulePath = LEXIPROBE_TEST_MODULE;

bool ModuleIsLoaded(const std::string& path) {
#if defined(_WIN32)
  return ::GetModuleHandleA(path.c_str()) != nullptr;
#else
  // RTLD_NOLOAD yields a handle only if the module is already in the process. That handle counts
  // as a reference, so it is closed at once; kept, it would hold the module loaded and spoil the
  // unload test.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
#endif
}

// Nothing the module took from the host is still out.
void ExpectAllGivenBack(const Module& module) { EXPECT_EQ(module.Counters().Held(), ""); }

// Gives each test fresh dictionary files. The English and German word lists share no word, so an
// answer tells which file it came from; the file named by missing is never written.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteDictionary(english, {"an", "and", "at"});
    WriteDictionary(german, {"ja", "und", "nein", "zu"});
    WriteIncompatibleDictionary(incompatible);
  }

  // Comes before the paths because members are initialised in order of declaration and the paths
  // are built from it.
  TempDirectory dir;
  const std::string english = dir / "en_US.lpd";
  const std::string german = dir / "de_DE.lpd";
  const std::string incompatible = dir / "old.lpd";
  const std::string missing = dir / "none.lpd";
};

TEST_F(ModuleTest, RegistersAndDeclaresItsFourMethods) {
  Module module(kModulePath);
  EXPECT_EQ(module.xtraName(), "lexiProbe");
  EXPECT_EQ(module.LoadControlOption(), 3);
  // The 15 characters are "xtra " (5), "lexiProbe" (9) and the line end (1).
  EXPECT_EQ(module.messageTable().substr(0, 15), "xtra lexiProbe\n");
  const struct {
    const char* name;
    std::vector<std::string> types;
    std::vector<std::string> names;
  } expected[] = {
      {"LP_openDict", {"string"}, {"dictFilePath"}},
      {"LP_closeDict", {}, {}},
      {"LP_lexiProbe", {"string"}, {"input"}},
      {"LP_GetErrorString", {"integer"}, {"code"}},
  };
  ASSERT_EQ(module.methods().size(), 4u);
  for (int selector = 0; selector < 4; ++selector) {
    const MethodInfo& method = module.methods()[selector];
    EXPECT_EQ(method.name, expected[selector].name);
    EXPECT_EQ(method.selector, selector);
    EXPECT_EQ(method.argumentTypes, expected[selector].types);
    EXPECT_EQ(method.argumentNames, expected[selector].names);
    // The addresses are compared: FindMethod points into the list that methods() returns and makes
    // no copy.
    EXPECT_EQ(module.FindMethod(method.name), &method);
  }
  EXPECT_EQ(module.FindMethod("LP_nothing"), nullptr);
  EXPECT_TRUE(module.CanUnloadNow()) << "registration leaves no object alive";
  ExpectAllGivenBack(module);
}

TEST_F(ModuleTest, AnswersTheWorkedExample) {
  Module module(kModulePath);
  auto script = module.NewInstance();
  // Taken after the instance exists and before the open, so that what the instance itself holds is
  // not mistaken for a leak after CloseDict.
  const std::size_t objectBlocks = module.LiveBlocks();
  script->OpenDict(english);
  const struct {
    const char* word;
    int answer;
  } cases[] = {
      {"At", 1}, {"and", 1}, {"AND", 1}, {"an", 1}, {"as", 0}, {"ant", 0}, {"zz", 0}, {"a", -1}, {"", -1},
  };
  // Letter case does not matter. 0 means a word that is not in the dictionary, while -1 stands for
  // input that gets no result: the general Call returns void for the same "a".
  for (const auto& c : cases) EXPECT_EQ(script->LexiProbe(c.word), c.answer) << c.word;
  try {
    script->LexiProbe(std::string(41, 'a'));
    // Reached only if the call did not throw; without it a missing exception would pass unnoticed.
    ADD_FAILURE() << "a 41-letter word was answered";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), 9005);
    EXPECT_STREQ(error.what(), "Word is too long");
  }
  // The failed lookup above leaves the dictionary open, so its stream still counts.
  EXPECT_EQ(module.Counters().liveStreams, 1);
  EXPECT_EQ(module.Counters().liveFileObjects, 0) << "the file object lives only during the open";
  script->CloseDict();
  EXPECT_EQ(module.LiveStreams(), 0);
  EXPECT_EQ(module.LiveBlocks(), objectBlocks) << "the index and read buffer went back";
}

TEST_F(ModuleTest, TwoInstancesHoldTwoDictionariesAtOnce) {
  Module module(kModulePath);
  auto en = module.NewInstance();
  auto de = module.NewInstance();
  en->OpenDict(english);
  de->OpenDict(german);
  EXPECT_EQ(module.LiveStreams(), 2);
  // Interleaved, so a bucket one instance holds cannot answer for the other.
  EXPECT_EQ(en->LexiProbe("and"), 1);
  // "and" is in the English list alone, so a 1 here would come from the other instance's data.
  EXPECT_EQ(de->LexiProbe("and"), 0);
  EXPECT_EQ(de->LexiProbe("Und"), 1);
  EXPECT_EQ(en->LexiProbe("und"), 0);
  EXPECT_EQ(de->LexiProbe("zu"), 1);
  EXPECT_EQ(en->LexiProbe("at"), 1);
  EXPECT_EQ(de->LexiProbe("at"), 0);

  en->CloseDict();
  try {
    en->LexiProbe("and");
    ADD_FAILURE() << "a closed instance answered";
  } catch (const HostError& error) {
    EXPECT_EQ(error.code(), 9000);
    EXPECT_STREQ(error.what(), "No dictionary open");
  }
  EXPECT_EQ(de->LexiProbe("nein"), 1) << "closing one instance's dictionary leaves the other's";
  // The closed instance is still an object, and so is the open one; closing a dictionary does not
  // make the module free to unload.
  EXPECT_FALSE(module.CanUnloadNow());
  // The host's own reference makes 1, and two instances with two each make 4 more: 5.
  EXPECT_EQ(module.OwnerRefs(), 5) << "each object holds two references on its owner";

  // The instances must be gone before the counters are read, as their references would be reported
  // as still held.
  en.reset();
  de.reset();
  EXPECT_TRUE(module.CanUnloadNow());
  ExpectAllGivenBack(module);
}

TEST_F(ModuleTest, FailuresComeBackAsIntegersWithTheModulesText) {
  Module module(kModulePath);
  auto script = module.NewInstance();
  const std::size_t objectBlocks = module.LiveBlocks();
  const struct {
    const char* name;
    std::string path;
    std::int32_t code;
    const char* message;
    const char* hostMessage;  // what OpenDict says: the module's text, or the host's for its own code
  } cases[] = {
      {"missing file", missing, 9006, "File could not be found, make sure to specify the full path",
       "File could not be found, make sure to specify the full path"},
      {"incompatible file", incompatible, 9008, "This dictionary file is incompatible",
       "This dictionary file is incompatible"},
      // The host refuses the empty path, and its code reaches the script as it is.
      {"empty path", "", kHostErrInvalidArgument, "Unknown error", "invalid argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Call hands the error code back as a plain integer result, whereas OpenDict below turns the
    // same code into a HostError.
    EXPECT_EQ(script->Call("LP_openDict", {ScriptValue::String(c.path)}), ScriptValue::Integer(c.code));
    EXPECT_EQ(script->Call("LP_GetErrorString", {ScriptValue::Integer(c.code)}), ScriptValue::String(c.message));
    try {
      script->OpenDict(c.path);
      ADD_FAILURE() << "the open succeeded";
    } catch (const HostError& error) {
      EXPECT_EQ(error.code(), c.code);
      // The message is the path, a colon and the text. For the empty path that leaves ": invalid
      // argument".
      EXPECT_EQ(error.what(), c.path + ": " + c.hostMessage);
    }
    EXPECT_EQ(module.LiveStreams(), 0);
    EXPECT_EQ(module.LiveFileObjects(), 0);
    // A failed open must give back its stream, its file object and every block it took, back to
    // the level before the first attempt.
    EXPECT_EQ(module.LiveBlocks(), objectBlocks);
  }
  // A failed open also closes the dictionary that was open before it.
  script->OpenDict(english);
  // The English dictionary opened just before is gone as well, which the zero stream count and the
  // throwing lookup show.
  EXPECT_THROW(script->OpenDict(incompatible), HostError);
  EXPECT_EQ(module.LiveStreams(), 0);
  EXPECT_THROW(script->LexiProbe("and"), HostError);
  script.reset();
  ExpectAllGivenBack(module);
}

TEST_F(ModuleTest, CallsPassValuesAndResultsAsTheyAre) {
  Module module(kModulePath);
  auto script = module.NewInstance();
  EXPECT_EQ(script->Call("LP_closeDict"), ScriptValue::Void()) << "a method that writes no result leaves it void";
  script->OpenDict(english);
  EXPECT_EQ(script->Call("LP_lexiProbe", {ScriptValue::String("an")}), ScriptValue::Integer(1));
  EXPECT_EQ(script->Call("LP_lexiProbe", {ScriptValue::String("a")}), ScriptValue::Void());
  // An integer argument is rendered as text, and "12" is no word.
  EXPECT_EQ(script->Call("LP_lexiProbe", {ScriptValue::Integer(12)}), ScriptValue::Integer(0));
  // With no argument the module sees a null pointer and reads code 0.
  EXPECT_EQ(script->Call("LP_GetErrorString"), ScriptValue::String("Unknown error"));
  EXPECT_EQ(script->ErrorString(9004), "Could not read from stream");
  EXPECT_EQ(script->ErrorString(-1), "Unknown error");
  // An unknown name is an error thrown to the caller, not an integer result like the module's own
  // failures.
  EXPECT_THROW(script->Call("LP_noSuchMethod"), HostError);
  EXPECT_EQ(module.Counters().liveStrings, 0u) << "every argument and result was disposed";
}

TEST_F(ModuleTest, LookupsAllocateNothingOnceWarm) {
  Module module(kModulePath);
  auto script = module.NewInstance();
  script->OpenDict(english);
  const char* words[] = {"and", "At", "as", "a", "antelope"};
  // One round over all the words first, so that anything allocated on first use is already there
  // when the counts are taken.
  for (const char* word : words) script->LexiProbe(word);
  const std::uint64_t before = HeapAllocations();
  // Blocks are compared besides heap allocations: the first number is what the module holds from
  // the host, the second is how often the heap was asked.
  const std::size_t blocks = module.LiveBlocks();
  for (int round = 0; round < 1000; ++round) {
    // The 5000 lookups stand without an expectation around them, so nothing but the lookups can
    // move the counter.
    for (const char* word : words) script->LexiProbe(word);
  }
  EXPECT_EQ(HeapAllocations(), before);
  EXPECT_EQ(module.LiveBlocks(), blocks);
  // The general call path allocates, which shows the counter is in place.
  script->Call("LP_lexiProbe", {ScriptValue::String("and")});
  EXPECT_GT(HeapAllocations(), before);
}

TEST_F(ModuleTest, InstancesKeepTheModuleLoadedAndItUnloadsAfterTheLast) {
  std::unique_ptr<ScriptInstance> script;
  {
    // The inner scope destroys the Module while the instance lives on, leaving the instance alone
    // to keep the library loaded.
    Module module(kModulePath);
    EXPECT_TRUE(ModuleIsLoaded(kModulePath));
    script = module.NewInstance();
    script->OpenDict(english);
  }
  EXPECT_TRUE(ModuleIsLoaded(kModulePath));
  EXPECT_EQ(script->LexiProbe("and"), 1);
  // With the last instance gone nothing holds the library, provided ModuleIsLoaded gave back its
  // own handles.
  script.reset();
  EXPECT_FALSE(ModuleIsLoaded(kModulePath));
}

TEST_F(ModuleTest, RefusesFilesThatAreNoModule) {
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"missing", missing},
      {"a dictionary", english},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Module module(c.path);
      ADD_FAILURE() << "loaded";
    } catch (const HostError& error) {
      // rfind from position 0 can match only at the start, so this asks whether the message begins
      // with the path. What follows is left open, since the reason differs by platform.
      EXPECT_EQ(std::string(error.what()).rfind(c.path + ": ", 0), 0u) << error.what();
    }
  }
}

// Old index with new buckets would find "ay", a word in neither file: the
// a/2 entry of {an, and, at} points at the first bucket, which in
// {bee, by, ox} holds "y".
TEST_F(ModuleTest, ADictionaryReplacedOrWrittenWhileOpenIsOpenedAgainNeverMixed) {
  Module module(kModulePath);
  auto script = module.NewInstance();
  script->OpenDict(english);
  EXPECT_FALSE(script->ReopenIfChanged()) << "nothing changed";
  EXPECT_EQ(script->LexiProbe("an"), 1);

  // Records whether the write got through while the dictionary was open, which depends on the
  // platform; the steps below follow what happened.
  bool rewritten = true;
  try {
    WriteDictionary(english, {"bee", "by", "ox"});
  } catch (const std::exception&) {
    rewritten = false;
  }
#if defined(_WIN32)
  EXPECT_FALSE(rewritten) << "the open dictionary was written to";
#else
  ASSERT_TRUE(rewritten);
  // Asking does not use up the change: ReopenIfChanged right after still sees it and opens the
  // file again.
  EXPECT_TRUE(script->DictionaryChanged());
  EXPECT_TRUE(script->ReopenIfChanged());
  // "ay" is the word a mix of old index and new buckets would find; "by" and "an" show that the
  // new list is in use and the old one is not.
  EXPECT_EQ(script->LexiProbe("ay"), 0);
  EXPECT_EQ(script->LexiProbe("by"), 1);
  EXPECT_EQ(script->LexiProbe("an"), 0);
  EXPECT_FALSE(script->ReopenIfChanged()) << "opened again, it is the file as it is now";
#endif

  // Replaced by a rename, as lexiprobe build replaces its output.
  std::string stored = rewritten ? "by" : "an";
  // The new file is written in full under another name in the same directory, so the rename stays
  // within one file system.
  const std::string next = dir / "next.lpd";
  WriteDictionary(next, {"ja", "und"});
  std::error_code refused;
  // The error_code form reports a refusal without throwing. If the rename is refused, the file in
  // place stays as it was and the test goes on with the word stored there.
  std::filesystem::rename(std::filesystem::u8path(next), std::filesystem::u8path(english), refused);
  if (!refused) {
    EXPECT_TRUE(script->ReopenIfChanged());
    EXPECT_EQ(script->LexiProbe("und"), 1);
    EXPECT_EQ(script->LexiProbe(stored), 0);
    // Keeps track of a word the held file contains, for the check after the removal.
    stored = "und";
  }
  EXPECT_EQ(module.LiveStreams(), 1) << "each reopening gave the last file back";

  // Gone and not replaced: what is held is still whole and keeps answering.
  std::filesystem::remove(std::filesystem::u8path(english), refused);
  if (!refused) {
    // With no file at the path there is nothing to open again, so the answer is false and the held
    // dictionary must not be closed.
    EXPECT_FALSE(script->ReopenIfChanged());
    EXPECT_EQ(script->LexiProbe(stored), 1);
  }
  script->CloseDict();
  EXPECT_FALSE(script->ReopenIfChanged()) << "no dictionary open, nothing to watch";
}

// An open that fails has closed the dictionary before it: that file is no
// longer watched, and its changes open nothing again.
TEST_F(ModuleTest, AfterAFailedOpenTheDictionaryBeforeIsNoLongerWatched) {
  Module module(kModulePath);
  auto script = module.NewInstance();
  script->OpenDict(english);
  // The path names a file that does not exist, so this open fails after the English dictionary has
  // been closed.
  EXPECT_THROW(script->OpenDict(dir / "missing.lpd"), HostError);
  bool rewritten = true;
  try {
    WriteDictionary(english, {"bee", "by", "ox"});
  } catch (const std::exception&) {
    rewritten = false;
  }
  // Unlike in the test above, the write has to succeed on every platform, because nothing holds
  // the file any more.
  EXPECT_TRUE(rewritten) << "the closed dictionary could not be written";
  // The file did change, so a true here would mean the old path was still being watched.
  EXPECT_FALSE(script->DictionaryChanged());
  EXPECT_FALSE(script->ReopenIfChanged());
}

// The module copies the path into 512 bytes with the NUL; a longer path cut
// to 511 bytes would open the decoy there.
TEST_F(ModuleTest, APathTooLongForThePluginIsRefusedNeverOpenedCutShort) {
  // Two folders of 200 letters make the path long while keeping each single name under the usual
  // 255-byte limit.
  const std::string folder = dir / (std::string(200, 'd') + "/" + std::string(200, 'e') + "/");
  std::filesystem::create_directories(std::filesystem::u8path(folder));
  // Keeps the subtraction below from wrapping and puts the cut inside the file name: with a folder
  // of 499 bytes, 12 letters of the name still remain at 511.
  ASSERT_LT(folder.size(), 500u);
  const std::string longPath = folder + std::string(600 - folder.size(), 'x');
  const std::string decoy = longPath.substr(0, 511);
  Module module(kModulePath);
  auto script = module.NewInstance();
#if !defined(_WIN32)
  // Windows takes no path this long through the plain wide-character API.
  WriteDictionary(decoy, {"an"});
  // The decoy holds "an" and the long path "zu", so a path cut short would give itself away by
  // answering for "an".
  WriteDictionary(longPath, {"zu"});
  // Also leaves a dictionary open, which the refused open below must close.
  script->OpenDict(decoy);
  EXPECT_EQ(script->LexiProbe("an"), 1) << "511 bytes fit";
#endif
  try {
    script->OpenDict(longPath);
    ADD_FAILURE() << "opened a path of 600 bytes";
  } catch (const HostError& error) {
    // The limit is 511 because the closing NUL takes the last of the 512 bytes.
    EXPECT_EQ(std::string(error.what()), longPath + ": the path is too long for the plug-in (600 bytes; at most 511)");
  }
  EXPECT_EQ(module.LiveStreams(), 0) << "the module was not reached, and the dictionary before is closed";
  // Were the path cut to 511 bytes, the decoy would open and answer 1 instead of throwing.
  EXPECT_THROW(script->LexiProbe("an"), HostError);
}

// Windows-1252 is the plug-in's text: on Windows the path goes to the module
// in it and comes back as UTF-16 for the file functions.
TEST_F(ModuleTest, PathsBeyondAsciiOpenTheFileTheyName) {
  // The two bytes are the UTF-8 form of e with acute, a letter that Windows-1252 does have, so
  // this path must open on every platform.
  const std::string folder = dir / "Programm\xC3\xA9";
  std::filesystem::create_directories(std::filesystem::u8path(folder));
  const std::string cafe = folder + "/caf\xC3\xA9.lpd";
  WriteDictionary(cafe, {"an"});
  Module module(kModulePath);
  auto script = module.NewInstance();
  script->OpenDict(cafe);
  EXPECT_EQ(script->LexiProbe("an"), 1);

  // L with stroke has no Windows-1252 byte.
  const std::string lodz = folder +
                           "/\xC5\x81\xC3\xB3"
                           "d\xC5\xBA.lpd";
  // The literal above is broken before the "d" because a hex escape takes in all hex digits that
  // follow, and "d" is one of them.
  WriteDictionary(lodz, {"zu"});
#if defined(_WIN32)
  try {
    script->OpenDict(lodz);
    ADD_FAILURE() << "opened " << lodz;
  } catch (const HostError& error) {
    // The message has to name the encoding, so the user learns that the path could not be
    // expressed and does not look for a missing file.
    EXPECT_THAT(std::string(error.what()), HasSubstr("Windows-1252")) << error.what();
  }
#else
  script->OpenDict(lodz);
  // Elsewhere the same name opens normally, and "zu" shows that it is this file and not the one
  // opened before.
  EXPECT_EQ(script->LexiProbe("zu"), 1);
#endif
}

}  // namespace
}  // namespace testing
}  // namespace lexiprobe::minihost
