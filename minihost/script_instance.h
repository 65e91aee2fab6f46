#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "minihost/script_value.h"
#include "minihost/watched_file.h"
#include "plugin/host/call_record.h"
#include "plugin/host/script_interface.h"

namespace lexiprobe::minihost {

struct HostSession;

// One script instance of the module: a ScriptObject and the calls made on
// it, one at a time. It keeps the module loaded while it lives.
class ScriptInstance {
 public:
  // Takes over the caller's reference on `script`.
  ScriptInstance(std::shared_ptr<HostSession> session, ScriptInterface* script);
  // Releases the ScriptObject, which closes its dictionary.
  ~ScriptInstance();
  ScriptInstance(const ScriptInstance&) = delete;
  ScriptInstance& operator=(const ScriptInstance&) = delete;

  // Calls a method by its name in the message table. The result comes back
  // as the module left it: void where it wrote none. Throws HostError for a
  // name the table does not declare.
  ScriptValue Call(std::string_view method, const std::vector<ScriptValue>& args = {});

  // Opens the dictionary at `path` (UTF-8), handed to the module as the
  // platform's path text. Throws HostError("<path>: <why>", code) on
  // failure: the module's message, or the host's reason when the path cannot
  // be handed over whole (too long, or a character without a Windows-1252
  // byte on Windows) and the module is not called.
  void OpenDict(const std::string& path);
  void CloseDict();
  // True when the dictionary open was replaced or written since it was
  // opened: the module's index and the file's buckets may no longer agree.
  bool DictionaryChanged();
  // Opens the dictionary again when it changed, so that index and buckets
  // come from one file. True when it did; throws HostError as OpenDict.
  bool ReopenIfChanged();
  // 1 found, 0 not found, -1 no answer (the module writes none for words of
  // 0 or 1 byte). Throws HostError with the module's message on an error
  // code. Allocates nothing once the first few calls have run: the word's
  // value is made at the first call and rewritten in place for each later
  // one, and an integer result owns nothing to dispose of.
  int LexiProbe(std::string_view cp1252Word);
  std::string ErrorString(std::int32_t code);

 private:
  std::int32_t SelectorOf(std::string_view method) const;
  // The module's own text for a code, or a plain description if that fails.
  std::string MessageFor(std::int32_t code);

  std::shared_ptr<HostSession> session_;
  ScriptInterface* script_;
  // The dictionary open, as OpenDict was given it, and the file it reached.
  std::string dictPath_;
  std::weak_ptr<WatchedFile> dictFile_;
  // The one lookup record and its argument, reused by every LexiProbe; the
  // argument is a live string value from the first lookup to the end.
  HostValue probeArgument_;
  CallRecord probeRecord_;
  std::int32_t probeSelector_;
};

}  // namespace lexiprobe::minihost
