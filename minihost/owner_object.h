#pragma once

#include <cstdint>
#include <memory>

#include "plugin/host/class_callbacks.h"
#include "plugin/host/host_allocator.h"
#include "plugin/host/host_callback.h"
#include "plugin/host/owner_object.h"

namespace lexiprobe::minihost {

// What DllGetClassForm tells the host about instances of a class.
struct ClassForm {
  std::uint32_t instanceSize = 0;
  ClassCreateCallback create = nullptr;
  ClassDestroyCallback destroy = nullptr;
};

// The host's instance of a plug-in class. The plug-in reads it by words, so
// its fields come in the order OwnerObjectWords gives: the table, one word of
// the host's (here the instance memory), the callback, the allocator. It
// counts its references but never destroys itself: the host does, once they
// are all back.
class OwnerObject final : public lexiprobe::OwnerObject {
 public:
  // Makes the instance memory and runs the class's create callback; its
  // nonzero code fails the creation, and then no destroy callback runs.
  static Result Create(const ClassForm& form, lexiprobe::HostCallback* callback, lexiprobe::HostAllocator* allocator,
                       std::unique_ptr<OwnerObject>* out);
  // Runs the class's destroy callback on the instance memory.
  ~OwnerObject();
  OwnerObject(const OwnerObject&) = delete;
  OwnerObject& operator=(const OwnerObject&) = delete;

  Result LP_CALL QueryInterface(const Identifier* interfaceId, void** object) override;
  RefCount LP_CALL AddRef() override { return ++refs_; }
  RefCount LP_CALL Release() override { return --refs_; }

  RefCount refCount() const { return refs_; }
  void* instance() const { return instanceWord_; }
  std::uint32_t instanceSize() const { return form_.instanceSize; }

 private:
  OwnerObject(const ClassForm& form, lexiprobe::HostCallback* callback, lexiprobe::HostAllocator* allocator);
  static void CheckLayout();

  // Words 2 to 4, read by the plug-in; nothing may come before them. Only
  // the plug-in reads the last two, through its view of these words.
  void* instanceWord_;
  [[maybe_unused]] lexiprobe::HostCallback* const callback_;
  [[maybe_unused]] lexiprobe::HostAllocator* const allocator_;

  ClassForm form_;
  std::unique_ptr<unsigned char[]> instanceMemory_;
  RefCount refs_ = 1;
  bool created_ = false;
};

}  // namespace lexiprobe::minihost
