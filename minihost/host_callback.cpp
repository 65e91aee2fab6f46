/*
 * Answers the plug-in's requests for host components in two ways. QueryInterface lends one of two
 * existing services, while CreateHostObject makes a new file object tied to the shared live counts
 * and opened-files record. On refusal both set the caller's pointer to null, unless they were
 * given no place to store it.
 */
#include "minihost/host_callback.h"

#include <new>

#include "minihost/file_object.h"
#include "minihost/identifier_match.h"
#include "minihost/utility_service.h"
#include "minihost/value_service.h"
#include "plugin/host/host_identifiers.h"

namespace lexiprobe::minihost {

Result LP_CALL HostCallback::QueryInterface(const Identifier* interfaceId, void** object) {
  if (object == nullptr) return kHostErrInvalidArgument;
  InterfaceBase* service = nullptr;
  if (SameIdentifier(interfaceId, ValueServiceId)) {
    service = &values_;
  } else if (SameIdentifier(interfaceId, UtilityServiceId)) {
    service = &utility_;
  }
  if (service == nullptr) return AnswerNoInterface(object);
  // This reference belongs to the caller, who gives it back with Release.
  service->AddRef();
  *object = service;
  return kOk;
}

Result LP_CALL HostCallback::CreateHostObject(const Identifier* classId, const Identifier* interfaceId,
                                              void** object) {
  if (object == nullptr) return kHostErrInvalidArgument;
  *object = nullptr;
  if (!SameIdentifier(classId, FileObjectClassId)) return kHostErrNoClass;
  if (!SameIdentifier(interfaceId, FileObjectInterfaceId)) return kHostErrNoInterface;
  // The nothrow form turns a failed allocation of the object into a result code instead of an
  // exception crossing into the plug-in.
  FileObject* file = new (std::nothrow) FileObject(live_, opened_);
  if (file == nullptr) return kHostErrOutOfMemory;
  *object = static_cast<lexiprobe::FileObject*>(file);
  return kOk;
}

}  // namespace lexiprobe::minihost
