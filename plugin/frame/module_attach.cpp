// The attach routine of the Windows module. It never makes loading fail.
#if defined(_WIN32)

namespace lexiprobe {
// Set on every attach and detach; nothing reads it.
void* moduleHandle = nullptr;
}  // namespace lexiprobe

extern "C" int __stdcall DllMain(void* module, unsigned long /*reason*/, void* /*reserved*/) {
  lexiprobe::moduleHandle = module;
  return 1;
}

#endif
