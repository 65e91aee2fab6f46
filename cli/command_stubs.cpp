// Checking goes through the plug-in loaded by minihost; until minihost is
// in the tree these commands say so.
#include <cstdio>

#include "cli/commands.h"
#include "cli/usage_text.h"

namespace lexiprobe::cli {

int RunCheck(const Arguments& args) {
  if (WantsHelp(args)) return std::fputs(kCheckUsage, stdout), 0;
  return ReportError("checking needs minihost, not built yet");
}
int RunList(const Arguments& args) {
  if (WantsHelp(args)) return std::fputs(kListUsage, stdout), 0;
  return ReportError("checking needs minihost, not built yet");
}
int RunPipe(const Arguments& args) {
  if (WantsHelp(args)) return std::fputs(kPipeUsage, stdout), 0;
  return ReportError("checking needs minihost, not built yet");
}
int RunListDictionaries(const Arguments&) { return ReportError("checking needs minihost, not built yet"); }

}  // namespace lexiprobe::cli
