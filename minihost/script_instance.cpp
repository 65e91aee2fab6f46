/*
 * Turns calls by method name into selector calls on the module's script object and turns the
 * answers back into ScriptValues or HostErrors. Call looks up the selector in the session, makes
 * host values through the session's value service, runs the call and disposes the values again.
 * Opening, closing and error texts go through Call, while LexiProbe bypasses it with one record
 * and argument kept between lookups. The path and watched file remembered by a successful open are
 * what the change check and the reopening work from.
 */
#include "minihost/script_instance.h"

#include <utility>

#include "minihost/host_codes.h"
#include "minihost/host_error.h"
#include "minihost/host_session.h"
#include "minihost/native_path.h"

namespace lexiprobe::minihost {

namespace {

constexpr char kOpenDict[] = "LP_openDict";
constexpr char kCloseDict[] = "LP_closeDict";
constexpr char kLexiProbe[] = "LP_lexiProbe";
constexpr char kGetErrorString[] = "LP_GetErrorString";
constexpr std::int32_t kNoSelector = -1;
// The module copies the path into 512 bytes with its terminating NUL; a
// longer text would reach it cut short, naming another file.
constexpr std::size_t kLongestPluginPath = 511;

// Disposes the values a call made, on every way out of it.
class DisposeOnExit {
 public:
  // Holds references, so it is set up before the arguments are made and still disposes those added
  // later, including a half-filled list when making one of them throws.
  DisposeOnExit(ValueService& values, std::vector<HostValue>& arguments, HostValue& result)
      : values_(values), arguments_(arguments), result_(result) {}
  ~DisposeOnExit() {
    for (HostValue& argument : arguments_) values_.DisposeValue(&argument);
    values_.DisposeValue(&result_);
  }
  DisposeOnExit(const DisposeOnExit&) = delete;
  DisposeOnExit& operator=(const DisposeOnExit&) = delete;

 private:
  ValueService& values_;
  std::vector<HostValue>& arguments_;
  HostValue& result_;
};

HostValue ToHostValue(ValueService& values, const ScriptValue& value) {
  HostValue made = ValueService::VoidValue();
  Result code = kOk;
  switch (value.kind) {
    case ScriptValue::Kind::Void: break;
    case ScriptValue::Kind::Integer: code = values.MakeIntegerValue(value.integer, &made); break;
    case ScriptValue::Kind::String: code = values.MakeString(value.text, &made); break;
  }
  if (code != kOk) throw HostError("cannot make a script value (code " + DescribeCode(code) + ")", code);
  return made;
}

// Copies a string's text out of the store, so the returned value outlives the disposal of the host
// value it came from.
ScriptValue ToScriptValue(const ValueService& values, const HostValue& value, std::string_view method) {
  switch (value.kind) {
    case ValueService::kVoid: return ScriptValue::Void();
    case ValueService::kInteger: return ScriptValue::Integer(value.payload);
    case ValueService::kString:
      if (const std::string* text = values.TextOf(value)) return ScriptValue::String(*text);
      break;
    default: break;
  }
  throw HostError(std::string(method) + " left a result value the host does not know", kHostErrInvalidValue);
}

}  // namespace

ScriptInstance::ScriptInstance(std::shared_ptr<HostSession> session, ScriptInterface* script)
    : session_(std::move(session)),
      script_(script),
      probeArgument_(ValueService::VoidValue()),
      probeRecord_{this, 0, kNoSelector, ValueService::VoidValue(), 1, &probeArgument_},
      probeSelector_(SelectorOf(kLexiProbe)) {
  // probeSelector_ is declared after probeRecord_ and so initialized after it; the record starts
  // with kNoSelector and gets the real selector only here.
  probeRecord_.selector = probeSelector_;
}

// The script object goes first, while the session and its services are still held; session_ itself
// is let go only after this body.
ScriptInstance::~ScriptInstance() {
  if (script_ != nullptr) script_->Release();
  session_->values.DisposeValue(&probeArgument_);
}

// An undeclared method gives kNoSelector instead of throwing, so an instance can be built for a
// module without the lookup method; LexiProbe throws when it is used.
std::int32_t ScriptInstance::SelectorOf(std::string_view method) const {
  const MethodInfo* info = session_->FindMethod(method);
  return info != nullptr ? info->selector : kNoSelector;
}

ScriptValue ScriptInstance::Call(std::string_view method, const std::vector<ScriptValue>& args) {
  const MethodInfo* info = session_->FindMethod(method);
  if (info == nullptr) {
    throw HostError(session_->messages.xtraName + " has no script method " + std::string(method));
  }
  ValueService& values = session_->values;
  std::vector<HostValue> arguments;
  // With the room reserved, push_back cannot throw and lose a string value that was just made but
  // is not yet in the list to dispose.
  arguments.reserve(args.size());
  CallRecord record{this, 0, info->selector, ValueService::VoidValue(), 0, nullptr};
  const DisposeOnExit dispose(values, arguments, record.result);
  for (const ScriptValue& arg : args) arguments.push_back(ToHostValue(values, arg));
  record.argumentCount = static_cast<std::int32_t>(arguments.size());
  record.arguments = arguments.empty() ? nullptr : arguments.data();

  const Result code = script_->Call(&record);
  if (code != kOk)
    throw HostError(std::string(method) + " failed in the module (code " + DescribeCode(code) + ")", code);
  return ToScriptValue(values, record.result, method);
}

std::string ScriptInstance::MessageFor(std::int32_t code) {
  // The module passes the host's codes on; only the host knows what they mean.
  if (const char* hostMessage = HostCodeMessage(code)) return hostMessage;
  try {
    return ErrorString(code);
  } catch (const HostError&) {
    return "error " + DescribeCode(code);
  }
}

void ScriptInstance::OpenDict(const std::string& path) {
  // Refused here, the open still ends as the module's failures do: with no
  // dictionary open.
  std::string text;
  if (!PluginTextFromUtf8Path(path, &text)) {
    CloseDict();
    throw HostError(path + ": the path has a character the plug-in cannot be given (paths are Windows-1252 text)",
                    kHostErrInvalidArgument);
  }
  if (text.size() > kLongestPluginPath) {
    CloseDict();
    throw HostError(path + ": the path is too long for the plug-in (" + std::to_string(text.size()) +
                        " bytes; at most " + std::to_string(kLongestPluginPath) + ")",
                    kHostErrInvalidArgument);
  }
  // Forgotten before the call, so a failed open leaves no path or file of the previous dictionary.
  // Resetting opened.last also keeps a file from an earlier open from being taken for this one
  // below.
  dictPath_.clear();
  dictFile_.reset();
  session_->opened.last.reset();
  const ScriptValue result = Call(kOpenDict, {ScriptValue::String(text)});
  // Void and integer 0 both count as success; any other integer is an error code.
  if (result.kind == ScriptValue::Kind::Integer && result.integer != 0) {
    throw HostError(path + ": " + MessageFor(result.integer), result.integer);
  }
  if (result.kind == ScriptValue::Kind::String) throw HostError(path + ": LP_openDict answered with a string");
  dictPath_ = path;
  dictFile_ = session_->opened.last;
}

void ScriptInstance::CloseDict() {
  dictPath_.clear();
  dictFile_.reset();
  Call(kCloseDict);
}

bool ScriptInstance::DictionaryChanged() {
  // When the weak pointer no longer locks, because nothing is open or the file was let go, the
  // answer is unchanged and no reopening is tried.
  const std::shared_ptr<WatchedFile> file = dictFile_.lock();
  return file != nullptr && file->Changed();
}

bool ScriptInstance::ReopenIfChanged() {
  if (!DictionaryChanged()) return false;
  // A copy is needed: OpenDict takes its path by reference and clears dictPath_ before it last
  // uses it.
  const std::string path = dictPath_;
  OpenDict(path);
  return true;
}

int ScriptInstance::LexiProbe(std::string_view cp1252Word) {
  if (probeSelector_ == kNoSelector)
    throw HostError(session_->messages.xtraName + " has no script method LP_lexiProbe");
  ValueService& values = session_->values;
  // Starting from this code sends a void argument straight to MakeString, the same way as a handle
  // SetText finds stale.
  Result made = kHostErrInvalidValue;
  if (probeArgument_.kind == ValueService::kString) made = values.SetText(probeArgument_, cp1252Word);
  if (made == kHostErrInvalidValue) {  // the first lookup, or the module gave the value back
    // Dropped without disposal, since the value is void or its handle no longer names a live
    // string.
    probeArgument_ = ValueService::VoidValue();
    made = values.MakeString(cp1252Word, &probeArgument_);
  }
  if (made != kOk) throw HostError("cannot make the word a script value (code " + DescribeCode(made) + ")", made);
  // The record is reused, so the previous answer must go: a module that writes no result would
  // otherwise repeat it instead of giving -1.
  probeRecord_.result = ValueService::VoidValue();
  const Result called = script_->Call(&probeRecord_);
  // Copied before disposal, which turns the record's result to void; the checks below still need
  // the kind the module left.
  const HostValue result = probeRecord_.result;
  // Integers and void own nothing; anything else the module left is given back.
  if (result.kind != ValueService::kInteger && result.kind != ValueService::kVoid) {
    values.DisposeValue(&probeRecord_.result);
  }

  if (called != kOk) throw HostError("LP_lexiProbe failed in the module (code " + DescribeCode(called) + ")", called);
  if (result.kind == ValueService::kVoid) return -1;
  if (result.kind != ValueService::kInteger) throw HostError("LP_lexiProbe answered with something not an integer");
  // Only 0 and 1 are answers; another integer, such as -5, is an error code and is thrown with its
  // message.
  if (result.payload == 0 || result.payload == 1) return result.payload;
  throw HostError(MessageFor(result.payload), result.payload);
}

std::string ScriptInstance::ErrorString(std::int32_t code) {
  ScriptValue result = Call(kGetErrorString, {ScriptValue::Integer(code)});
  if (result.kind != ScriptValue::Kind::String)
    throw HostError("LP_GetErrorString answered with something not a string");
  return std::move(result.text);
}

}  // namespace lexiprobe::minihost
