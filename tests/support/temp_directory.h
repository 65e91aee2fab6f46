#pragma once

#include <string>

namespace lexiprobe::testing {

// A fresh empty folder under the system's temporary one, removed with all
// it holds when the object goes. Test programs run side by side, so every
// folder has a name of its own. Paths here are UTF-8, as the program's are.
class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::string& path() const { return path_; }
  // The path of `name` in the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The whole of a file, written (throws when it cannot be) or read.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);

}  // namespace lexiprobe::testing
