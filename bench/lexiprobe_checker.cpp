#include <memory>
#include <string>

#include "bench/checkers.h"
#include "checking/module_search.h"
#include "minihost/host_error.h"
#include "minihost/module.h"
#include "minihost/script_instance.h"

namespace lexiprobe::bench {

namespace {

// The module the program would load.
std::string DefaultModule() { return checking::FindModule(dictfile::SearchEnvironment::OfThisProcess()); }

// The full host path: minihost hands each word to the loaded module as a
// host value through Call, exactly as a script's LP_lexiProbe would.
class LexiprobeChecker : public Checker {
 public:
  explicit LexiprobeChecker(const CheckerSetup& setup)
      : setup_(setup),
        module_(std::make_unique<minihost::Module>(setup.extra.empty() ? DefaultModule() : setup.extra)),
        instance_(module_->NewInstance()) {}
  ~LexiprobeChecker() override {
    instance_.reset();  // before the module that made it
  }
  void Open() override { instance_->OpenDict(setup_.dict); }
  void Close() override { instance_->CloseDict(); }
  PassResult CheckAll(const std::vector<std::string>& tokens) override {
    PassResult r;
    for (const std::string& t : tokens) {
      int answer = -1;
      try {
        answer = instance_->LexiProbe(t);
      } catch (const minihost::HostError&) {
        answer = -1;  // a word over 40 bytes
      }
      if (answer == 1) ++r.accepted;
      if (answer < 0) ++r.noAnswer;
    }
    return r;
  }

 private:
  CheckerSetup setup_;
  std::unique_ptr<minihost::Module> module_;
  std::unique_ptr<minihost::ScriptInstance> instance_;
};

}  // namespace

std::unique_ptr<Checker> MakeLexiprobeChecker(const CheckerSetup& setup) {
  return std::make_unique<LexiprobeChecker>(setup);
}

}  // namespace lexiprobe::bench
