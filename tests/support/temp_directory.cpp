/*
 * Makes and removes the folders that tests write in, and moves whole files from and to strings.
 * The constructor stores a path once it has created the folder, and the destructor removes the
 * tree at that path.
 */
#include "tests/support/temp_directory.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace lexiprobe::testing {

TempDirectory::TempDirectory() {
  static std::atomic<unsigned> serial{0};
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path candidate =
        fs::temp_directory_path() / ("lexiprobe-test-" + std::to_string(random()) + "-" + std::to_string(serial++));
    std::error_code error;
    // For a folder that already exists this returns false, so a taken name leads to another
    // attempt and not to a shared folder.
    if (fs::create_directory(candidate, error)) {
      path_ = candidate.generic_u8string();
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

TempDirectory::~TempDirectory() {
  std::error_code ignored;
  // With an error_code a failed removal does not throw out of the destructor.
  fs::remove_all(fs::u8path(path_), ignored);
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(fs::u8path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(fs::u8path(path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace lexiprobe::testing
