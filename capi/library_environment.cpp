#include "capi/library_environment.h"

#include <dlfcn.h>

#include <filesystem>

#include "lexiprobe_install_layout.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::capi {

namespace {

// The folder of the file this function's code was loaded from.
std::string LibraryFolder() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  const fs::path file = fs::absolute(fs::path(info.dli_fname), error);
  return error ? std::string() : text::Utf8FromPath(file.parent_path());
}

}  // namespace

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
  const std::string folder = LibraryFolder();
  if (!folder.empty()) environment.programFolder = ProgramFolderOfLibrary(folder);
  return environment;
}

}  // namespace lexiprobe::capi
