#include "suggest/kept_index.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "dictfile/replacing_file.h"
#include "suggest/content_digest.h"
#include "text/native_text.h"

namespace fs = std::filesystem;

namespace lexiprobe::suggest {

namespace {

constexpr char kFolder[] = "indexes";
constexpr std::size_t kMaxNameBytes = 64;

// The dictionary's name as a portable file name: letters, digits, - _ .
// kept, anything else (a byte beyond ASCII, a character Windows refuses)
// made _, and cut short; the digest after it tells names apart.
std::string SafeName(const std::string& name) {
  std::string safe;
  for (const char c : name.substr(0, kMaxNameBytes)) {
    const bool plain =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    safe.push_back(plain ? c : '_');
  }
  return safe;
}

// The path with links and dot folders resolved where it can be, so that
// two spellings of one dictionary's path name one kept index.
std::string FullPath(const std::string& path) {
  const fs::path given = text::PathFromUtf8(path);
  std::error_code error;
  fs::path full = fs::weakly_canonical(given, error);
  if (error) full = fs::absolute(given, error);
  if (error) full = given;
  return text::Utf8FromPath(full.lexically_normal());
}

}  // namespace

std::string KeptIndexPath(const std::string& dataFolder, const std::string& dictionaryPath) {
  if (dataFolder.empty()) return std::string();
  const ContentDigest::Value place = ContentDigest::Of(FullPath(dictionaryPath));
  static const char kHex[] = "0123456789abcdef";
  std::string name = SafeName(text::Utf8FromPath(text::PathFromUtf8(dictionaryPath).stem())) + "-";
  for (std::size_t i = 0; i < 8; ++i) {
    name.push_back(kHex[place[i] >> 4]);
    name.push_back(kHex[place[i] & 15]);
  }
  return text::Utf8FromPath(text::PathFromUtf8(dataFolder) / kFolder / text::PathFromUtf8(name + ".lps"));
}

bool KeepIndex(const std::string& path, const std::string& image) {
  std::error_code error;
  fs::create_directories(text::PathFromUtf8(path).parent_path(), error);
  if (error) return false;
  try {
    dictfile::ReplacingFile file(path);
    if (std::fwrite(image.data(), 1, image.size(), file.stream()) != image.size()) return false;
    file.Commit();
    return true;
  } catch (const std::runtime_error&) {  // InputError, or a filesystem error
    return false;                        // the temporary file goes with `file`
  }
}

}  // namespace lexiprobe::suggest
