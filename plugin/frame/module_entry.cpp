// The Windows module's own start-up, in place of the C runtime's. That one
// brings a TLS directory, which a DLL loaded at run time cannot rely on
// before Vista, and error reports written to the console. The module needs
// only its static constructors run before the attach routine, and its
// destructors after the process detach.
#if defined(_WIN32)

namespace {

using StaticRoutine = void (*)();
constexpr unsigned long kProcessDetach = 0;
constexpr unsigned long kProcessAttach = 1;

}  // namespace

// The linker's lists: -1, the routines, then a null.
extern "C" StaticRoutine __CTOR_LIST__[];
extern "C" StaticRoutine __DTOR_LIST__[];

extern "C" int __stdcall DllMain(void* module, unsigned long reason, void* reserved);

extern "C" int __stdcall ModuleEntry(void* module, unsigned long reason, void* reserved) {
  if (reason == kProcessAttach) {
    // Last to first: the linker puts those that must run first at the end.
    unsigned count = 0;
    while (__CTOR_LIST__[count + 1] != nullptr) ++count;
    for (; count > 0; --count) __CTOR_LIST__[count]();
  }
  const int result = DllMain(module, reason, reserved);
  if (reason == kProcessDetach) {
    for (StaticRoutine* routine = __DTOR_LIST__ + 1; *routine != nullptr; ++routine) (*routine)();
  }
  return result;
}

#endif
