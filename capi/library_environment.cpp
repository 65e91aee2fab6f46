#include "capi/library_environment.h"

#include <filesystem>

#include "lexiprobe_install_layout.h"
#include "platform/library_folder.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::capi {

std::string ProgramFolderOfLibrary(const std::string& libraryFolder) {
  fs::path folder = text::PathFromUtf8(libraryFolder).lexically_normal();
  if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();  // a/b/ is a/b
  const fs::path program = (folder / install_layout::kProgramFromLibrary).lexically_normal();
  // Only when the library stands in the tree's library folder does the way
  // back from the program's folder lead to it again.
  if ((program / install_layout::kLibraryFromProgram).lexically_normal() == folder) return text::Utf8FromPath(program);
  return text::Utf8FromPath(folder);
}

dictfile::SearchEnvironment LibraryEnvironment() {
  dictfile::SearchEnvironment environment = dictfile::SearchEnvironment::OfThisProcess();
  const std::string folder = platform::LibraryFolder();
  if (!folder.empty()) environment.programFolder = ProgramFolderOfLibrary(folder);
  return environment;
}

}  // namespace lexiprobe::capi
