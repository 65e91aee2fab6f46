/*
 * Takes the parent folder of the program's own file, found through a null module on Windows and a
 * symbolic link elsewhere.
 */
#include "platform/program_folder.h"

#include <filesystem>

#if defined(_WIN32)
#include "platform/module_file_windows.h"
#endif

namespace fs = std::filesystem;

namespace lexiprobe::platform {

std::string ProgramFolder() {
#if defined(_WIN32)
  return FolderOfModuleFile(nullptr);
#else
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? std::string() : self.parent_path().string();
#endif
}

}  // namespace lexiprobe::platform
