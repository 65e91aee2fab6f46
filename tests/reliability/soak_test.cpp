// Long runs through minihost and the module file, over a real dictionary
// file: many instances at once, many opens and closes, many lookups. What is
// measured is flatness: after a warm-up round, the process's resident memory
// and open file descriptors must not grow however long it goes on, and the
// module must give back every block, object and reference.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "minihost/module.h"
#include "minihost/script_instance.h"
#include "tests/reliability/word_lists.h"
#include "tests/support/dict_image.h"

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace lexiprobe::testing {
namespace {

using minihost::HostCounters;
using minihost::Module;
using minihost::ScriptInstance;

// Growth of resident memory allowed between two measurements, for the
// allocator's own bookkeeping; a leak of one index per cycle would be
// gigabytes here.
constexpr std::int64_t kResidentSlack = 4 << 20;

struct Usage {
  std::int64_t residentBytes = 0;
  int openDescriptors = 0;
};

Usage Measure() {
  Usage usage;
#if !defined(_WIN32)
  std::ifstream statm("/proc/self/statm");
  std::int64_t total = 0, resident = 0;
  statm >> total >> resident;
  usage.residentBytes = resident * static_cast<std::int64_t>(::sysconf(_SC_PAGESIZE));
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++usage.openDescriptors;
  }
#endif
  return usage;
}

void ExpectFlat(const Usage& before, const Usage& after, const std::string& what) {
  EXPECT_LE(after.residentBytes - before.residentBytes, kResidentSlack)
      << what << ": resident memory grew from " << before.residentBytes << " to " << after.residentBytes;
  EXPECT_EQ(after.openDescriptors, before.openDescriptors) << what << ": file descriptors";
}

void ExpectAllGivenBack(const Module& module) {
  EXPECT_EQ(module.Counters().Held(), "");
  EXPECT_TRUE(module.CanUnloadNow());
}

class Soak : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#if defined(_WIN32)
    return;
#else
    char pattern[] = "/tmp/lexiprobe-soak-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = new std::string(pattern);
    stored_ = new std::vector<std::string>(RandomStoredWords(3000, 11, 16));
    const std::vector<unsigned char> bytes = DictOfWords(*stored_);
    std::ofstream(path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
#endif
  }

  static void TearDownTestSuite() {
    if (directory_ != nullptr) std::filesystem::remove_all(*directory_);
    delete directory_;
    delete stored_;
    directory_ = nullptr;
    stored_ = nullptr;
  }

  void SetUp() override {
#if defined(_WIN32)
    GTEST_SKIP() << "resident memory and descriptors are read from /proc";
#endif
  }

  static std::string path() { return *directory_ + "/soak.lpd"; }

  static std::string* directory_;
  static std::vector<std::string>* stored_;
};

std::string* Soak::directory_ = nullptr;
std::vector<std::string>* Soak::stored_ = nullptr;

// A round: `count` instances, each with the dictionary open and answering,
// all alive at once, then all given back.
void HoldManyInstances(Module& module, const std::string& path, std::size_t count) {
  std::vector<std::unique_ptr<ScriptInstance>> instances;
  instances.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    instances.push_back(module.NewInstance());
    instances.back()->OpenDict(path);
  }
  EXPECT_EQ(module.LiveStreams(), static_cast<std::int32_t>(count));
  for (auto& instance : instances) EXPECT_EQ(instance->LexiProbe("zz"), 0);
  instances.clear();
}

TEST_F(Soak, AThousandInstancesEachHoldingADictionary) {
  Module module(LEXIPROBE_TEST_MODULE);
  HoldManyInstances(module, path(), 1000);  // warm-up
  const Usage before = Measure();
  for (int round = 0; round < 3; ++round) HoldManyInstances(module, path(), 1000);
  ExpectFlat(before, Measure(), "three rounds of 1,000 instances");
  ExpectAllGivenBack(module);
}

TEST_F(Soak, AHundredThousandOpensAndClosesOnOneInstance) {
  Module module(LEXIPROBE_TEST_MODULE);
  {
    auto script = module.NewInstance();
    const std::string& word = stored_->front();
    std::string spelled = ScriptSpelling(word);
    for (int i = 0; i < 1000; ++i) {  // warm-up
      script->OpenDict(path());
      script->CloseDict();
    }
    const Usage before = Measure();
    for (int i = 0; i < 100000; ++i) {
      script->OpenDict(path());
      // Every tenth cycle looks a word up, so that a bucket is read too;
      // every other one reopens over the open dictionary.
      if (i % 10 == 0) {
        ASSERT_EQ(script->LexiProbe(spelled), 1) << "cycle " << i;
      }
      if (i % 2 == 0) script->CloseDict();
    }
    script->CloseDict();
    ExpectFlat(before, Measure(), "100,000 open/close cycles");
    EXPECT_EQ(module.LiveStreams(), 0);
  }
  ExpectAllGivenBack(module);
}

TEST_F(Soak, TenMillionLookupsOfRandomWords) {
  Module module(LEXIPROBE_TEST_MODULE);
  {
    auto script = module.NewInstance();
    script->OpenDict(path());
    // Stored words, in capitals now and then, and random ones that are
    // mostly not stored, of every length up to 40 bytes.
    std::vector<std::string> words;
    std::vector<int> answers;
    std::mt19937 random(5);
    for (std::size_t i = 0; i < 4096; ++i) {
      if (i % 2 == 0) {
        words.push_back(ScriptSpelling((*stored_)[random() % stored_->size()], i % 4 == 0));
      } else {
        std::string word(random() % 41, 'a');
        for (char& c : word) c = static_cast<char>(0x20 + random() % 0xE0);
        words.push_back(word);
      }
    }
    // Warm-up, and the answers to hold to.
    for (const std::string& word : words) answers.push_back(script->LexiProbe(word));
    const Usage before = Measure();
    std::uint64_t found = 0;
    for (std::uint32_t i = 0; i < 10000000; ++i) {
      const std::size_t at = (i * 2654435761u) % words.size();
      const int answer = script->LexiProbe(words[at]);
      if (answer != answers[at]) {
        ADD_FAILURE() << "lookup " << i << " changed its answer";
        break;
      }
      found += answer == 1;
    }
    ExpectFlat(before, Measure(), "ten million lookups");
    EXPECT_GT(found, 0u);
    script->CloseDict();
  }
  ExpectAllGivenBack(module);
}

}  // namespace
}  // namespace lexiprobe::testing
