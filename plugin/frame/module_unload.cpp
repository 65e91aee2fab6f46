// The module carries its own C++ runtime, which sets aside an emergency pool
// for exceptions when the module is loaded. Nothing in that runtime gives it
// back, so without this every load and unload by the host would leave the
// pool behind in the host's heap.
namespace __gnu_cxx {
void __freeres();
}

namespace {

struct RuntimeReleaseOnUnload {
  ~RuntimeReleaseOnUnload() { __gnu_cxx::__freeres(); }
} runtimeReleaseOnUnload;

}  // namespace
