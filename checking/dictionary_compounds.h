#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "checking/word_checker.h"
#include "platform/file_stamp.h"

namespace lexiprobe::minihost {
class Module;
}

namespace lexiprobe::checking {

class CompoundChecker;
class PluginChecker;

// The compounds of one dictionary: its manifest (X.compound) read, each part
// file beside it open in a script instance of its own, and the compound
// checker over them; no compound at all while there is no manifest. A
// rebuild of the dictionary replaces the whole set, so when the dictionary or
// its manifest changes, the manifest is read again and the parts opened
// anew: new parts are never judged by old rules, nor old parts kept.
//
// What lies where a manifest or part file belongs must be a regular file
// (a FIFO would block, a device never end): anything else is refused, as is
// a manifest larger than any a build writes.
class DictionaryCompounds : public WordChecker {
 public:
  // Throws InputError naming the file for a manifest or part file that
  // cannot be used.
  DictionaryCompounds(minihost::Module& module, std::string path, std::string name, WordChecker* main);
  ~DictionaryCompounds() override;
  DictionaryCompounds(const DictionaryCompounds&) = delete;
  DictionaryCompounds& operator=(const DictionaryCompounds&) = delete;

  int Probe(std::string_view cp1252Word) override;
  std::string name() const override;
  std::string file() const override;
  std::string failure() const override;

  // Reads the set again when the dictionary or its manifest was replaced or
  // written since it was read; otherwise opens again any part file that
  // changed. True when anything was opened anew. A dictionary or manifest
  // deleted leaves the set as it was: the files stay open. Throws as the
  // constructor does.
  bool ReloadIfChanged();

  static constexpr std::uint64_t kMaxManifestBytes = 4u << 20;

 private:
  void Load();

  minihost::Module& module_;
  std::string path_;
  std::string name_;
  WordChecker* main_;
  bool manifestThere_ = false;
  platform::FileStamp mainStamp_;      // as last read, when there
  platform::FileStamp manifestStamp_;  // as last read, when there
  std::vector<std::unique_ptr<PluginChecker>> parts_;
  std::unique_ptr<CompoundChecker> checker_;  // null without a manifest
};

}  // namespace lexiprobe::checking
