/*
 * Takes a plug-in module through a fixed sequence: the constructor learns the class, creates its
 * owner, runs the registration and parses the message table that the registration filed. Each step
 * leaves its result in the shared HostSession, where later steps read it, so their order cannot
 * change. A step that fails throws HostError, and no Module comes to exist. Script instances made
 * afterwards are given the same session.
 */
#include "minihost/module.h"

#include "minihost/host_error.h"
#include "minihost/host_session.h"
#include "minihost/identifier_match.h"
#include "minihost/native_path.h"
#include "plugin/host/class_info_record.h"
#include "plugin/host/plugin_identifiers.h"
#include "plugin/host/registration_interface.h"
#include "plugin/host/registry_dict.h"

namespace lexiprobe::minihost {

namespace {

constexpr char kMessageTableKey[] = "msgTable";
constexpr char kLoadControlKey[] = "XtraLoadControlOptions";

bool IsZero(const Identifier& id) { return SameIdentifier(&id, Identifier{}); }

// The code goes into the text for people and into the HostError itself for callers that test it.
[[noreturn]] void Fail(const HostSession& session, const std::string& what, Result code) {
  throw HostError(session.path + ": " + what + " (code " + DescribeCode(code) + ")", code);
}

}  // namespace

Module::Module(const std::string& modulePath) : session_(std::make_shared<HostSession>(modulePath)) {
  LearnClass();
  MakeOwner();
  RegisterModule();
  ReadMessageTable();
}

Module::~Module() = default;

// The class is the one that offers both the registration and the script
// interface; the record array goes back to the allocator it came from.
void Module::LearnClass() {
  HostSession& s = *session_;
  ClassInfoRecord* records = nullptr;
  const Result code = s.entry.getClassInfo(&s.allocator, &records);
  if (code != kOk) {
    // The module may have set the array before it failed, so it is given back before Fail throws.
    s.allocator.FreeBlock(records);
    Fail(s, "DllGetClassInfo failed", code);
  }
  // Only as many records as the block holds are read, terminator or not.
  const std::size_t capacity = s.allocator.BlockSize(records) / sizeof(ClassInfoRecord);
  const Identifier* scriptClass = nullptr;
  bool terminated = false;
  bool registers = false;
  // The division above rounds down, so a partial record at the end of the block is not read. A
  // capacity of 0 skips the loop, leaves terminated false and ends in the first throw below.
  for (std::size_t i = 0; i < capacity; ++i) {
    const ClassInfoRecord& record = records[i];
    // Only a record with both identifiers zero ends the array; one zero identifier alone does not.
    if (IsZero(record.classId) && IsZero(record.interfaceId)) {
      terminated = true;
      break;
    }
    // If several records name the script interface, the last one before the terminator decides the
    // class.
    if (SameIdentifier(&record.interfaceId, ScriptInterfaceId)) scriptClass = &record.classId;
    if (SameIdentifier(&record.interfaceId, RegistrationInterfaceId)) registers = true;
  }
  // scriptClass points into the records, so the identifier is copied out before the block is
  // freed.
  if (scriptClass != nullptr) s.classId = *scriptClass;
  s.allocator.FreeBlock(records);
  // Both checks wait until the block is back with the allocator, so neither throw leaks it.
  if (!terminated) throw HostError(s.path + ": DllGetClassInfo handed back no terminated array from the host's memory");
  if (scriptClass == nullptr || !registers) {
    throw HostError(s.path + ": the module offers no class with the script and registration interfaces");
  }
}

void Module::MakeOwner() {
  HostSession& s = *session_;
  ClassForm form;
  Result code = s.entry.getClassForm(&s.classId, &form.instanceSize, &form.create, &form.destroy);
  if (code != kOk) Fail(s, "DllGetClassForm failed", code);
  // The owner stores these two addresses, so the session's callback and allocator must outlive it.
  code = OwnerObject::Create(form, &s.callback, &s.allocator, &s.owner);
  if (code != kOk) Fail(s, "the class instance could not be created", code);
}

void Module::RegisterModule() {
  HostSession& s = *session_;
  void* object = nullptr;
  Result code = s.entry.getInterface(s.owner.get(), &s.classId, &RegistrationInterfaceId, &object);
  // A success code with a null object counts as a failure too.
  if (code != kOk || object == nullptr) Fail(s, "no registration object", code);
  auto* registration = static_cast<RegistrationInterface*>(object);
  code = registration->Register(&s.registry, &s.plugin);
  // The reference goes back before the code is checked, so a failed registration does not keep it.
  registration->Release();
  if (code != kOk) Fail(s, "registration failed", code);
}

void Module::ReadMessageTable() {
  HostSession& s = *session_;
  const RegistryValue* table = s.registry.Find(s.classId, ScriptInterfaceId, kMessageTableKey);
  if (table == nullptr || table->type != kRegistryTypeText) {
    throw HostError(s.path + ": the module registered no message table");
  }
  s.messageText = table->bytes;
  try {
    s.messages = ParseMessageTable(s.messageText);
  } catch (const HostError& error) {
    // The parser sees only the text, so the module's path is put in front of its message here.
    throw HostError(s.path + ": " + error.what());
  }
}

const std::string& Module::path() const { return session_->path; }
const std::string& Module::xtraName() const { return session_->messages.xtraName; }
const std::string& Module::messageTable() const { return session_->messageText; }
const std::vector<MethodInfo>& Module::methods() const { return session_->messages.methods; }
const MethodInfo* Module::FindMethod(std::string_view name) const { return session_->FindMethod(name); }

std::int32_t Module::LoadControlOption() const {
  const RegistryValue* option = session_->registry.Find(session_->classId, LoadControlInterfaceId, kLoadControlKey);
  // An option of another type counts as none, and a filed -1 cannot be told from a missing one.
  return option != nullptr && option->type == kRegistryTypeInteger ? option->integer : -1;
}

std::unique_ptr<ScriptInstance> Module::NewInstance() {
  HostSession& s = *session_;
  void* object = nullptr;
  const Result code = s.entry.getInterface(s.owner.get(), &s.classId, &ScriptInterfaceId, &object);
  if (code != kOk || object == nullptr) Fail(s, "no script instance", code);
  auto* script = static_cast<ScriptInterface*>(object);
  // Until the ScriptInstance exists the reference is held here, so it is released when the
  // construction throws.
  try {
    return std::make_unique<ScriptInstance>(session_, script);
  } catch (...) {
    script->Release();
    throw;
  }
}

bool Module::CanUnloadNow() const { return session_->entry.canUnloadNow() == kOk; }

HostCounters Module::Counters() const { return session_->Counters(); }

}  // namespace lexiprobe::minihost
